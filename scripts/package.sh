#!/usr/bin/env bash
# Builds the Debian package: scripts/package.sh writes build/taviro_VERSION_amd64.deb.
# The programs are built for it in a tree of their own (build-package/, without tests).
# Install it with: apt-get install ./build/taviro_VERSION_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run package
cmake -S . -B build-package -G Ninja -DTAVIRO_TESTS=OFF >/dev/null
cmake --build build-package -j "$(nproc)"
cpack --config build-package/CPackConfig.cmake -B build-package/package >/dev/null
mkdir -p build
deb=$(cd build-package/package && ls taviro_*_amd64.deb)
mv "build-package/package/$deb" "build/$deb"
echo "package: build/$deb"
