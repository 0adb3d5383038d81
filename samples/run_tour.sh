#!/bin/sh
# Runs the tour headless: samples/run_tour.sh [TAVIRO]. The screenshots, the saved list and the
# export go to $TAVIRO_SHOTS (default: the current directory), with a copy of the pictures.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
taviro=$(cd "$(dirname "${1:-$here/../build/taviro}")" && pwd)/$(basename "${1:-taviro}")
shots=${TAVIRO_SHOTS:-.}
mkdir -p "$shots/pictures"
cp "$here"/pictures/* "$shots/pictures/"
cd "$shots"
XDG_CONFIG_HOME=${XDG_CONFIG_HOME:-$(pwd)/config} TAVIRO_DRIVER=headless \
  TAVIRO_SCRIPT="$here/tour" "$taviro"
echo "tour: screenshots in $(pwd)"
