#!/usr/bin/env bash
# Start to the first picture shown, whole processes on an X server of its own (Xvfb), against
# feh on the same picture: bench/start_bench.sh TAVIRO PICTURE [RUNS]
#   ours: the SDL driver, a script that waits until the status bar names the picture and ends
#   feh:  a slide show of the one picture that ends when it would go on to the next (-D 0.001)
# Both end as soon as they have shown it, so each row is start, first picture and exit.
# TAVIRO_BENCH_CORES=A,B pins the runs as scripts/bench.sh does.
set -euo pipefail
taviro=$(realpath "$1")
picture=$(realpath "$2")
runs=${3:-20}
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
export DISPLAY=:$(head -n1 <"$work/display")
mkdir -p "$work/config"
name=$(basename "$picture")
printf 'expect "Taviro V1.0"/class:TAVIRO_QX_SB contains "%s "\n' "$name" >"$work/first.tvs"
pin=()
[ -n "${TAVIRO_BENCH_CORES:-}" ] && pin=(taskset -c "$TAVIRO_BENCH_CORES")
"${pin[@]}" hyperfine -N --style basic --warmup 2 --runs "$runs" \
  --export-json "${START_BENCH_JSON:-$work/start.json}" \
  -n taviro "env XDG_CONFIG_HOME=$work/config TAVIRO_DRIVER=sdl TAVIRO_SCRIPT=$work/first.tvs $taviro $picture" \
  -n feh "feh -D 0.001 --on-last-slide quit $picture"
