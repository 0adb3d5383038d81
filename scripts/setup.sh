#!/usr/bin/env bash
# Installs the Debian packages of the named groups, if any is missing: scripts/setup.sh [GROUP...]
#   run      what the viewer and taviro-convert need to build and to run
#   test     the tests: GoogleTest, the independent decoders they compare against, the
#            desktop tools that check the installed tree, an X server with window
#            managers for the desktop tests, and clang-format for the formatting check
#   package  what dpkg-buildpackage needs to build the Debian package from debian/ (beyond
#            run), and the checks scripts/test-package.sh makes on it
#   tools    benchmarks and fuzzing
#   win32    the 32-bit Windows build: mingw-w64 (i686), what unpacks Debian source packages,
#            and what makes its zip file and installer (zip, NSIS)
#   wine     the Windows build's end-to-end run: Wine's 32-bit half (adding the i386
#            architecture), its fonts and an X server
# Without a group it installs all of them but win32 and wine. Quiet and quick when everything is there already.
set -euo pipefail

run=(
  cmake ninja-build g++ pkg-config libjpeg62-turbo-dev libsdl2-dev libfreetype-dev
  libfontconfig-dev libpng-dev libtiff-dev libwebp-dev libx11-dev fonts-liberation2 fonts-dejavu-core
)
test=(
  libgtest-dev libgmock-dev imagemagick netpbm libjpeg-turbo-progs
  desktop-file-utils shared-mime-info libglib2.0-bin man-db
  xvfb openbox fluxbox icewm xdotool x11-utils clang-format python3-pil webp libtiff-tools strace
)
package=(
  dpkg-dev debhelper file zlib1g-dev
  lintian appstream mandoc librsvg2-bin desktop-file-utils
)
tools=(
  libbenchmark-dev libstb-dev libgif-dev libimagequant-dev hyperfine clang libfuzzer-14-dev
  pngquant time python3 libturbojpeg0-dev feh
)
win32=(
  cmake ninja-build g++-mingw-w64-i686 binutils-mingw-w64-i686 mingw-w64-i686-dev dpkg-dev file
  nsis zip
)
wine=(
  wine wine32:i386 fonts-wine xvfb xauth
)

groups=("$@")
[ ${#groups[@]} -eq 0 ] && groups=(run test package tools)
packages=()
for g in "${groups[@]}"; do
  case $g in
    run) packages+=("${run[@]}") ;;
    test) packages+=("${test[@]}") ;;
    package) packages+=("${package[@]}") ;;
    tools) packages+=("${tools[@]}") ;;
    win32) packages+=("${win32[@]}") ;;
    wine) packages+=("${wine[@]}") ;;
    *) echo "setup: unknown group '$g' (run, test, package, tools, win32, wine)" >&2; exit 2 ;;
  esac
done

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
# wine32 is a package of the i386 architecture.
if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq >/dev/null
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
