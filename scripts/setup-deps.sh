#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config ccache libsqlite3-dev libgtest-dev libgmock-dev
          libbenchmark-dev libcairo2-dev libpango1.0-dev libjpeg-dev fonts-liberation
          libpugixml-dev libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev libssl-dev gsoap libgsoap-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
