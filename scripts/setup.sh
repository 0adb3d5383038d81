#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need, if any is missing.
# Quiet and quick when everything is there already.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config libjpeg62-turbo-dev libsdl2-dev libfreetype-dev
  libfontconfig-dev libpng-dev fonts-liberation2 fonts-dejavu-core
  # tests: GoogleTest and independent decoders to compare the readers against
  libgtest-dev libgmock-dev imagemagick netpbm libjpeg-turbo-progs
  # benchmarks and fuzzing
  libbenchmark-dev libstb-dev libgif-dev libimagequant-dev hyperfine clang libfuzzer-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq >/dev/null
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
