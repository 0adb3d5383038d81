#!/usr/bin/env bash
# Installs what is missing, builds, and starts the viewer: scripts/run.sh [PICTURE]
# Without a picture it opens a sample from samples/. Without a display (no DISPLAY or
# WAYLAND_DISPLAY) it runs the tour script samples/tour headless and says where its
# screenshots are.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh
bash scripts/build.sh build

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No screen to show a window on: take the tour of the samples headless instead.
  out=$root/build/tour
  rm -rf "$out"
  mkdir -p "$out"
  TAVIRO_SHOTS=$out bash samples/run_tour.sh "$root/build/taviro"
  echo "run: no display; the tour's screenshots are in $out"
  exit 0
fi

picture=${1:-samples/pictures/sunset.bmp}
exec build/taviro "$picture"
