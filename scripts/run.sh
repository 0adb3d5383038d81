#!/usr/bin/env bash
# Installs what is missing, builds, and starts the viewer: scripts/run.sh [PICTURE]
# Installs and builds only what the viewer needs (no tests). A relative PICTURE is taken from
# the directory run.sh was called in. Without a picture it opens a sample from samples/. Without
# a display (no DISPLAY or WAYLAND_DISPLAY) it runs the tour script samples/tour headless and says
# where its screenshots are.
set -euo pipefail
picture=${1:-}
if [ -n "$picture" ] && [ "${picture#/}" = "$picture" ]; then picture=$PWD/$picture; fi
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh run
# A tree scripts/test.sh configured keeps its tests; a new one is configured without them.
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DTAVIRO_TESTS=OFF >/dev/null
fi
cmake --build build -j "$(nproc)" --target taviro taviro-convert

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No screen to show a window on: take the tour of the samples headless instead.
  out=$root/build/tour
  rm -rf "$out"
  mkdir -p "$out"
  TAVIRO_SHOTS=$out bash samples/run_tour.sh "$root/build/taviro"
  echo "run: no display; the tour's screenshots are in $out"
  exit 0
fi

exec build/taviro "${picture:-samples/pictures/sunset.bmp}"
