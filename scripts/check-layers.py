#!/usr/bin/env python3
"""Checks every #include of the product and the platform against the module map of
docs/architecture.md: a module may include its own files and those of the modules it lists,
directly or through them. Tests, benchmarks and fuzz targets may reach further and are not checked.

usage: check-layers.py [ROOT]     exit status 1 and one line per fault when an include runs wrong."""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
SKIPPED_DIRS = {'tests', 'bench', 'fuzz', 'scripts', 'packaging', 'docs', 'node_modules', '.git', '.ci'}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_map():
    """The ```modules block: one line per module, `module: what it may include`."""
    text = open(os.path.join(ROOT, 'docs', 'architecture.md'), encoding='utf-8').read()
    block = re.search(r'^```modules\n(.*?)^```', text, re.S | re.M)
    if not block:
        sys.exit('docs/architecture.md: no ```modules block')
    deps = {}
    for n, line in enumerate(block.group(1).splitlines(), 1):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        name, _, uses = line.partition(':')
        deps[name.strip()] = uses.split()
    for name, uses in deps.items():
        for u in uses:
            if u not in deps:
                sys.exit(f'docs/architecture.md: {name} uses {u}, which is not in the map')
    return deps


def closure(deps):
    """What each module may reach; a cycle in the map is a fault of its own."""
    reach = {}

    def visit(m, path):
        if m in path:
            sys.exit('docs/architecture.md: the map has a cycle: ' + ' -> '.join(path + [m]))
        if m not in reach:
            r = set()
            for u in deps[m]:
                r |= {u} | visit(u, path + [m])
            reach[m] = r
        return reach[m]

    for m in deps:
        visit(m, [])
    return reach


def module_of(rel, modules):
    best = None
    for m in modules:
        if (rel == m or rel.startswith(m + '/')) and (best is None or len(m) > len(best)):
            best = m
    return best


def main():
    deps = read_map()
    reach = closure(deps)
    faults = []
    for dirpath, dirnames, filenames in os.walk(ROOT):
        dirnames[:] = [d for d in dirnames if d not in SKIPPED_DIRS and not d.startswith('build')]
        for f in filenames:
            if not f.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(dirpath, f)
            rel = os.path.relpath(path, ROOT)
            if '/' not in rel:
                continue
            own = module_of(rel, deps)
            if own is None:
                faults.append(f'{rel}: in no module of the map')
                continue
            with open(path, encoding='utf-8', errors='replace') as src:
                for n, line in enumerate(src, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    for base in (dirpath, ROOT, os.path.join(ROOT, 'platform')):
                        target = os.path.normpath(os.path.join(base, m.group(1)))
                        if os.path.isfile(target):
                            break
                    else:
                        continue  # generated at build time or a system header
                    other = module_of(os.path.relpath(target, ROOT), deps)
                    if other and other != own and other not in reach[own]:
                        faults.append(f'{rel}:{n}: {own} includes {m.group(1)} of {other}, '
                                      f'which it may not use (docs/architecture.md)')
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
