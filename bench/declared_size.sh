#!/usr/bin/env bash
# How long, and with how much memory, the readers take to refuse files whose headers declare
# pictures too large for any display: bench/declared_size.sh [BUILD_DIR]
# Each file is loaded by taviro-convert info (the viewer's own load dispatch) under
# /usr/bin/time; the script fails when a refusal takes 50 ms or more, or 50 MB or more at its
# peak, or when a file is not refused with -1.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
convert=$build/taviro-convert
[ -x "$convert" ] || bash scripts/build.sh "$build"
[ -x /usr/bin/time ] || { echo "declared_size: needs /usr/bin/time (Debian package time)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash tests/e2e/make_declared_size_pictures.sh "$work"

status=0
printf '%-9s %6s %10s %6s %8s\n' file bytes result ms "peak KB"
for name in huge.bmp huge.pcx huge.gif huge.png huge.tif; do
  file=$work/$name
  # The best of five runs, as the first may wait for the disk.
  best_ms=999999 best_kb=0 out=
  for _ in 1 2 3 4 5; do
    # The clock around the whole process, start-up included; /usr/bin/time for the peak.
    start=$(date +%s%N)
    out=$(/usr/bin/time -f '%M' -o "$work/time" "$convert" info "$file" || true)
    ms=$((($(date +%s%N) - start) / 1000000))
    kb=$(tail -1 "$work/time")
    if [ "$ms" -lt "$best_ms" ]; then best_ms=$ms; best_kb=$kb; fi
  done
  result=${out%% *}
  printf '%-9s %6s %10s %6s %8s\n' "$name" "$(stat -c %s "$file")" "$result" "$best_ms" "$best_kb"
  if [ "$result" != "result=-1" ] || [ "$best_ms" -ge 50 ] || [ "$best_kb" -ge 51200 ]; then
    status=1
  fi
done
exit $status
