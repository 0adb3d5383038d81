#!/usr/bin/env bash
# Runs x_error_check on an X server of its own: it must go on after the refused request and say
# why on standard error.
#   x_error_check.sh PROGRAM
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/taviro-xerror.XXXXXX")
xvfb=
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
export DISPLAY=:$(head -1 "$work/display") SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY
status=0
"$1" > "$work/out" 2> "$work/err" || status=$?
cat "$work/out" "$work/err"
[ "$status" = 0 ] || { echo "x_error_check ended with $status"; exit 1; }
grep -q "still running" "$work/out"
grep -q "X server refused a request (BadMatch" "$work/err"
