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
  tour=$root/samples/tour
  [ -f "$tour" ] || { echo "run: no display and no $tour to run headless" >&2; exit 1; }
  out=$root/build/tour
  mkdir -p "$out"
  # The tour names its pictures relative to samples/ and writes its screenshots where it runs.
  cd "$out"
  cp -r "$root/samples/." "$out/"
  TAVIRO_DRIVER=headless TAVIRO_SCRIPT=$tour "$root/build/taviro"
  echo "run: screenshots of the tour are in $out"
  ls "$out"/*.png 2>/dev/null || true
  exit 0
fi

picture=${1:-}
if [ -z "$picture" ]; then
  for candidate in samples/*.bmp samples/*.gif samples/*.jpg samples/*.pcx samples/*.img; do
    if [ -f "$candidate" ]; then picture=$candidate; break; fi
  done
fi
if [ -n "$picture" ]; then
  exec build/taviro "$picture"
fi
exec build/taviro
