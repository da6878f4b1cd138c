#!/usr/bin/env bash
# Installs the build into a scratch prefix, then has the installed host make a demo database and
# print bills to PDF from there: nothing may come from the build folder.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
host=$prefix/bin/karvo-host
[ -x "$host" ] || { echo "no installed host at $host" >&2; exit 1; }
unset KARVO_PLUGIN
# Every library the installed host loads is found beside it in the prefix.
if ldd "$prefix/lib/karvo/karvo-host" | grep -F "$build"; then
  echo "the installed host loads libraries from the build folder" >&2
  exit 1
fi
export KARVO_ROLE_PASSWORD
KARVO_ROLE_PASSWORD=$(head -c 18 /dev/urandom | base64)
"$host" init-db "$prefix/demo.db" >/dev/null
"$host" print valdrin --db "$prefix/demo.db" --bills 1,2,3,5 --to pdf --out "$prefix/valdrin.pdf"
head -c 5 "$prefix/valdrin.pdf" | grep -q '^%PDF-' || { echo "the installed host wrote no PDF" >&2; exit 1; }
pages=$(pdfinfo "$prefix/valdrin.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = 4 ] || { echo "the PDF has ${pages:-no} pages instead of 4" >&2; exit 1; }
echo "installed host printed $pages pages to PDF"
