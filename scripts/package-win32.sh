#!/usr/bin/env bash
# Makes what ships of the Windows build (scripts/build-win32.sh):
#   build-win32/taviro-1.0-win32.zip   TAVIRO.EXE, taviro-convert.exe, TAVIRO_E.HLP, README.TXT,
#                                      and LICENSE.TXT and THIRD-PARTY.TXT when the tree has them
#   build-win32/TAVIRO-1.0-SETUP.EXE   the installer of the same files (packaging/win32/taviro.nsi)
# The texts are in CRLF, as Windows' Notepad wants them.
#   scripts/package-win32.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-win32}
bash scripts/build-win32.sh "$build"
build=$(cd "$build" && pwd)
version=1.0

stage=$build/stage
rm -rf "$stage"
mkdir -p "$stage"
cp "$build/TAVIRO.EXE" "$build/taviro-convert.exe" "$build/TAVIRO_E.HLP" "$stage/"
crlf() { sed -e 's/\r$//' -e 's/$/\r/' "$1" >"$2"; }
crlf packaging/win32/README.TXT "$stage/README.TXT"
for text in LICENSE THIRD-PARTY; do
  if [ -f "$text" ]; then crlf "$text" "$stage/$text.TXT"; fi
done

zip=$build/taviro-$version-win32.zip
rm -f "$zip"
(cd "$stage" && zip -q -X "$zip" ./*)

setup=$build/TAVIRO-$version-SETUP.EXE
rm -f "$setup"
makensis -V2 -DSTAGE="$stage" -DOUTFILE="$setup" "$root/packaging/win32/taviro.nsi"
ls -l "$zip" "$setup" | awk '{print "package-win32: " $NF ": " $5 " bytes"}'
