#!/usr/bin/env bash
# Builds in Release, makes the benchmark inputs, runs every comparison in one run and writes
# bench/RESULTS.md: the readers and the colour reduction against other libraries in the process
# (Google Benchmark) and against other programs (hyperfine), the viewer headless (first picture,
# steps through a list, peak memory), its start against feh under Xvfb, Fit to Window's
# shrinking, and the list's directory search and list files.
#   scripts/bench.sh [--quick]     --quick: fewer repetitions, for a check that everything runs
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh

quick=0
[ "${1:-}" = "--quick" ] && quick=1
repetitions=$([ $quick = 1 ] && echo 1 || echo 5)
runs=$([ $quick = 1 ] && echo 2 || echo 7)

build=$root/build-bench
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIRO_BENCH=ON \
    -DTAVIRO_TESTS=OFF >/dev/null
fi
# wuffs' single source file, for its GIF and BMP rows (TAVIRO_WUFFS to give another; none: no rows).
wuffs=${TAVIRO_WUFFS:-$root/../shared/peers/wuffs/wuffs-v0.4.c}
[ -f "$wuffs" ] && cmake -S . -B "$build" -DTAVIRO_WUFFS_SOURCE="$wuffs" >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

inputs=$build/inputs
results=$build/results
out=$build/out
mkdir -p "$inputs" "$results" "$out"
rm -f "$results"/*.json

# One core for every measurement, the last one, so that runs compare alike; the viewer gets
# the one before it as well, for its background reads (TAVIRO_BENCH_CORES=A,B to choose them).
core=$(( $(nproc) - 1 ))
cores=${TAVIRO_BENCH_CORES:-$(( core > 0 ? core - 1 : 0 )),$core}
core=${cores##*,}
pin=(taskset -c "$core")
pin_viewer=(taskset -c "$cores")

# ---- Inputs: 4000 x 3000 photographic and synthetic pictures, line art, in every format that
# holds them. Made once; delete build-bench/inputs to make them anew.
make_inputs() {
  local w=4000 h=3000
  echo "bench: making the inputs in $inputs" >&2
  cd "$inputs"
  convert -seed 7 -size ${w}x${h} plasma:fractal -blur 0x2 -depth 8 photo.ppm
  convert -size ${w}x${h} gradient:'#3060ff-#ffd040' \
    \( -size ${w}x${h} pattern:hexagons -negate \) -compose multiply -composite \
    -fill '#c02020' -draw 'circle 2000,1500 2000,400' -depth 8 synth.ppm
  convert photo.ppm -colorspace gray -posterize 6 -morphology edge diamond:1 -threshold 1% \
    -negate -monochrome line.pbm
  convert photo.ppm -dither None -colors 256 -depth 8 photo8.ppm
  ppmtopgm photo.ppm | pamdepth 15 > grey4.pgm

  ppmtobmp photo.ppm > photo24.bmp
  ppmtobmp synth.ppm > synth24.bmp
  ppmtobmp photo8.ppm > photo8.bmp
  ppmtobmp line.pbm > line1.bmp
  ppmtopcx -24bit photo.ppm > photo24.pcx 2>/dev/null
  ppmtopcx -24bit synth.ppm > synth24.pcx 2>/dev/null
  ppmtopcx -8bit photo8.ppm > photo8.pcx 2>/dev/null
  pnmtopnm line.pbm | ppmtopcx > line1.pcx 2>/dev/null
  pamtogif photo8.ppm > photo8.gif 2>/dev/null
  pamtogif line.pbm > line1.gif 2>/dev/null
  cjpeg -quality 90 photo.ppm > photo.jpg
  cjpeg -quality 90 synth.ppm > synth.jpg
  cjpeg -quality 90 -grayscale photo.ppm > grey.jpg
  "$build/bench/make_img" line.pbm 1 line1.img
  "$build/bench/make_img" grey4.pgm 4 grey4.img
  pnmtopng photo.ppm > photo24.png
  pnmtopng photo8.ppm > photo8.png
  convert photo.ppm -compress LZW photo.tif
  convert line.pbm -compress Group4 fax.tif
  cwebp -quiet -q 90 photo24.png -o photo.webp
  cwebp -quiet -lossless -z 1 photo24.png -o lossless.webp

  # Steps through a list: ten names for each of two large pictures, so that after the first
  # step and after the eighth alike the next one is being read when the viewer ends.
  mkdir -p steps-bmp steps-jpg
  for i in 1 2 3 4 5 6 7 8 9 10; do
    ln -f photo24.bmp steps-bmp/s$i.bmp
    ln -f photo.jpg steps-jpg/s$i.jpg
  done

  # The directory search: 10000 matching files in 200 directories and 2000 it rejects (t), and
  # ten times as many (t100k).
  rm -rf t t100k && mkdir t t100k
  for d in $(seq -w 0 1999); do
    mkdir "t100k/d$d"
    (cd "t100k/d$d" && touch $(printf "p%02d.bmp " $(seq 0 49)) $(printf "n%02d.txt " $(seq 0 9)))
  done
  for d in $(seq -w 0 199); do cp -r "t100k/d0$d" "t/d$d"; done
  touch inputs.done
  cd "$root"
}
# Inputs of an older script, with lists of eight names, are made anew.
[ -f "$inputs/steps-bmp/s10.bmp" ] || rm -f "$inputs/inputs.done"
[ -f "$inputs/lossless.webp" ] || rm -f "$inputs/inputs.done"
[ -d "$inputs/t100k" ] || rm -f "$inputs/inputs.done"
[ -f "$inputs/inputs.done" ] || make_inputs
# Sixteen colours in four planes, for the planar PCX path (made after the others came).
if [ ! -f "$inputs/photo4.pcx" ]; then
  pnmquant 16 "$inputs/photo.ppm" 2>/dev/null | ppmtopcx -planes 4 > "$inputs/photo4.pcx" 2>/dev/null
fi
export TAVIRO_BENCH_INPUTS=$inputs

load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# ---- In-process comparisons.
gbench=(--benchmark_repetitions=$repetitions --benchmark_report_aggregates_only=true
        --benchmark_format=json)
echo "bench: readers and reduction in process" >&2
"${pin[@]}" "$build/bench/decode_bench" "${gbench[@]}" > "$results/decode.json"
echo "bench: display bitmap" >&2
"${pin[@]}" "$build/bench/gdi_bench" "${gbench[@]}" \
  --benchmark_filter='CreateDIBitmap|MemcpyInto' > "$results/gdi.json"
echo "bench: Fit to Window at 32 and 8 bits" >&2
for bits in 32 8; do
  TAVIRO_DISPLAY_BITS=$bits "${pin[@]}" "$build/bench/stretch_bench" "${gbench[@]}" \
    --benchmark_filter=FitPhoto > "$results/stretch-$bits.json"
done
echo "bench: the stretch's modes and painting" >&2
"${pin[@]}" "$build/bench/stretch_bench" "${gbench[@]}" --benchmark_filter=-FitPhoto \
  > "$results/stretch.json"
"${pin[@]}" "$build/bench/paint_bench" "${gbench[@]}" > "$results/paint.json"
echo "bench: directory search and list files" >&2
"${pin[@]}" "$build/bench/list_bench" "${gbench[@]}" > "$results/list.json"

# ---- Process comparisons: each row's programs in one hyperfine call.
convert_tool=$build/taviro-convert
hf_pin=("${pin[@]}")
hf() {  # hf NAME COMMAND...: one row, the first command ours
  local name=$1; shift
  local args=()
  for command in "$@"; do args+=("$command"); done
  "${hf_pin[@]}" hyperfine --style none --warmup 1 --runs "$runs" \
    --export-json "$results/process-$name.json" "${args[@]}" >/dev/null
}
# Every program writes the netpbm kind it chooses for the picture (ours and ImageMagick by the
# .pnm name): PBM for black and white, PGM for grey, PPM otherwise; pcxtoppm always PPM.
echo "bench: readers as programs" >&2
cd "$inputs"
for f in photo24.bmp synth24.bmp photo8.bmp line1.bmp; do
  hf "$f" "$convert_tool decode $f $out/o.pnm" "bmptopnm $f > $out/p.pnm" "convert $f $out/m.pnm"
done
for f in photo24.pcx synth24.pcx photo8.pcx line1.pcx; do
  hf "$f" "$convert_tool decode $f $out/o.pnm" "pcxtoppm $f > $out/p.pnm" "convert $f $out/m.pnm"
done
for f in photo8.gif line1.gif; do
  hf "$f" "$convert_tool decode $f $out/o.pnm" "giftopnm $f > $out/p.pnm" "convert $f $out/m.pnm"
done
for f in photo.jpg synth.jpg grey.jpg; do
  hf "$f" "$convert_tool decode $f $out/o.pnm" "djpeg -dct fast $f > $out/p.pnm" \
    "convert $f $out/m.pnm"
done
for f in line1.img grey4.img; do
  hf "$f" "$convert_tool decode $f $out/o.pnm" "gemtopnm $f > $out/p.pnm"
done
hf reduce "$convert_tool decode --display-bits 8 photo24.bmp $out/o.ppm" \
  "pngquant --force --nofs --speed 10 --output $out/q.png 256 photo24.png" \
  "pngquant --force --nofs --output $out/q.png 256 photo24.png"
hf search "find t/ -iname '*.bmp' -printf '+   %p\n' > $out/found.txt"
hf search100k "find t100k/ -iname '*.bmp' -printf '+   %p\n' > $out/found.txt"

# ---- The viewer headless: first picture, steps through a list, peak memory.
echo "bench: the viewer" >&2
scripts=$build/scripts
mkdir -p "$scripts"
: > "$scripts/empty.tvs"
printf 'expect "Taviro V1.0"/class:TAVIRO_QX_SB contains "photo24.bmp "\n' > "$scripts/first.tvs"
steps_script() {  # steps_script DIR EXTENSION COUNT PAUSE: PAUSE ms before each step
  printf 'key alt+f\nkey n\nkey end\nkey shift+home\ntype "%s/*.%s"\nkey enter\n' "$1" "$2"
  for i in $(seq 1 "$3"); do
    [ "$4" -gt 0 ] && printf 'sleep %d\n' "$4"
    printf 'key ctrl+w\nexpect "Taviro V1.0"/class:TAVIRO_QX_SB contains "\\t%d of 10\\t"\n' "$i"
  done
}
pause=400
for ext in bmp jpg; do
  for n in 1 8; do
    steps_script "$inputs/steps-$ext" $ext $n 0 > "$scripts/steps-$ext-$n.tvs"
    steps_script "$inputs/steps-$ext" $ext $n $pause > "$scripts/paused-$ext-$n.tvs"
  done
done
viewer() {  # viewer BITS SCRIPT [ARGS]: the command line of one headless run
  echo "env XDG_CONFIG_HOME=$out/config TAVIRO_DRIVER=headless TAVIRO_DISPLAY_BITS=$1" \
    "TAVIRO_SCRIPT=$scripts/$2.tvs $build/taviro ${3:-}"
}
mkdir -p "$out/config"
hf_pin=("${pin_viewer[@]}")
hf viewer-first "$(viewer 32 first photo24.bmp)" "$(viewer 32 empty)"
for bits in 32 8; do
  for ext in bmp jpg; do
    hf "viewer-steps-$ext-$bits" "$(viewer $bits steps-$ext-8)" "$(viewer $bits steps-$ext-1)"
    hf "viewer-paused-$ext-$bits" "$(viewer $bits paused-$ext-8)" "$(viewer $bits paused-$ext-1)"
  done
done
# Peak memory while stepping with pauses: one picture shown, the next one read behind it; and
# with the one picture alone.
for bits in 32 8; do
  "${pin_viewer[@]}" /usr/bin/time -v $(viewer $bits paused-bmp-8) \
    2> "$results/memory-$bits.txt" >/dev/null
  "${pin_viewer[@]}" /usr/bin/time -v $(viewer $bits first photo24.bmp) \
    2> "$results/memory-one-$bits.txt" >/dev/null
done

# ---- The start against feh under Xvfb, whole processes pinned alike, the same picture at its
# size in a window. Each ends once its first picture is painted: the viewer by a script whose
# one line waits for the status bar to name the picture (a script step runs only when every
# paint is done, and the script's end quits); feh, which has no such signal, as a slide show of
# the one picture that quits on its first advance, 1 ms after the picture is drawn.
echo "bench: the start against feh under Xvfb" >&2
xvfb_fifo=$out/xvfb-display
rm -f "$xvfb_fifo" && mkfifo "$xvfb_fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$xvfb_fifo" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
xvfb_display=$(head -n 1 < "$xvfb_fifo")
for f in photo.jpg photo24.bmp; do
  printf 'expect "Taviro V1.0"/class:TAVIRO_QX_SB contains "%s "\n' "$f" > "$scripts/start-$f.tvs"
  hf "start-$f" \
    "env DISPLAY=:$xvfb_display XDG_CONFIG_HOME=$out/config TAVIRO_DRIVER=sdl TAVIRO_SCRIPT=$scripts/start-$f.tvs $build/taviro $f" \
    "env DISPLAY=:$xvfb_display HOME=$out/config feh --on-last-slide quit -D 0.001 $f"
done
kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
trap - EXIT
cd "$root"

# ---- The report.
python3 bench/report.py "$results" "$(nproc)" "$load_before" "$(cut -d' ' -f1-3 /proc/loadavg)" \
  $pause $SECONDS $repetitions $runs > bench/RESULTS.md
echo "bench: wrote bench/RESULTS.md" >&2
