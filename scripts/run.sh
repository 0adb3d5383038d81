#!/usr/bin/env bash
# Installs what is missing, builds, and shows a picture: scripts/run.sh PICTURE
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
picture=${1:?usage: scripts/run.sh PICTURE}
out=build/$(basename "${picture%.*}").png
build/taviro-convert info "$picture"
build/taviro-convert decode "$picture" "$out"
echo "wrote $out"
