#!/usr/bin/env bash
# Installs what the build and the tests need, when any of it is missing: the Debian packages (with
# apt-get), and the browser tests' node packages as pinned in tests/browser/package-lock.json.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(g++ cmake ninja-build pkg-config ccache libsqlite3-dev libgtest-dev libgmock-dev
          libbenchmark-dev libcairo2-dev libpango1.0-dev libjpeg-dev fonts-liberation
          libpugixml-dev libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev libssl-dev gsoap libgsoap-dev
          chromium clang libclang-rt-14-dev python3
          libpq-dev postgresql postgresql-15-orafce
          zlib1g-dev libfontconfig-dev fonts-dejavu-core qpdf poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node may come from another source than Debian's packages; only its absence matters.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
if [ ! -f tests/browser/node_modules/playwright-core/package.json ]; then
  echo "Installing the browser tests' node packages (npm ci)"
  (cd tests/browser && npm ci --no-audit --no-fund --silent)
fi
