#!/usr/bin/env python3
"""Writes the SQL statements found in the project's C++ sources into a seed folder for the
translator's fuzz target: one file per statement, adjacent string literals joined."""
import pathlib
import re
import sys

STARTS = ("SELECT", "INSERT", "UPDATE", "DELETE", "BEGIN", "CREATE", "DROP", "ALTER", "SET ROLE", "WITH")
LITERAL = re.compile(r'R"SQL\((.*?)\)SQL"|"((?:[^"\\\n]|\\.)*)"', re.S)
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\", "'": "'"}


def unescape(text):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), text)


def statements(source):
    """Runs of adjacent literals (only blanks between them), as single texts."""
    run, end = [], None
    for m in LITERAL.finditer(source):
        text = m.group(1) if m.group(1) is not None else unescape(m.group(2))
        if run and source[end:m.start()].strip() == "":
            run.append(text)
        else:
            if run:
                yield "".join(run)
            run = [text]
        end = m.end()
    if run:
        yield "".join(run)


def main(root, out):
    out.mkdir(parents=True, exist_ok=True)
    seen = set()
    folders = ["session", "forms", "printing", "library", "host", "platform/db"]
    for folder in folders:
        for path in sorted((root / folder).rglob("*.cpp")):
            for text in statements(path.read_text(encoding="utf-8", errors="replace")):
                head = text.lstrip().upper()
                if head.startswith(STARTS) and text not in seen:
                    seen.add(text)
                    (out / f"seed-{len(seen):04d}.sql").write_text(text, encoding="utf-8")
    print(f"{len(seen)} seed statements in {out}")


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
