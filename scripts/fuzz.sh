#!/usr/bin/env bash
# Runs every fuzz target for SECONDS (or RUNS executions, whichever comes first), each as a
# process of its own, over the committed corpus (tests/fuzz/corpus), the seeds that taviro_fuzz_seeds
# writes and the project's own scripts, and writes what they did as a table:
#   scripts/fuzz.sh SECONDS [RUNS]
# FUZZ_JOBS      targets run at a time (the number of cores by default; CI uses 2)
# FUZZ_RESULTS   where the table goes (fuzz/RESULTS.md by default)
# FUZZ_TARGETS   the targets to run (all of them by default)
# FUZZ_MERGE=1   afterwards merge what each run found into tests/fuzz/corpus, kept minimal
# FUZZ_PIN=1     pin the n-th target to core n (on a machine that runs nothing else)
# FUZZ_REPORT=1  only write the table again from the logs of the last run
# Fails when any target reports a finding (a crash, a leak, a timeout or running out of
# memory); the inputs are kept in build-fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:?usage: scripts/fuzz.sh SECONDS [RUNS]}
runs=${2:--1}
jobs=${FUZZ_JOBS:-$(nproc)}
results=${FUZZ_RESULTS:-fuzz/RESULTS.md}
all="bmp pcx img gif jpg png tif webp list settings script rc help"
targets=${FUZZ_TARGETS:-$all}

bash scripts/setup.sh run tools
dir=build-fuzz
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAVIRO_FUZZ=ON -DTAVIRO_SANITIZE=ON -DTAVIRO_TESTS=OFF >/dev/null
fi
cmake --build "$dir" --target taviro_fuzzers -j "$(nproc)" >/dev/null

run_target() {
  local t=$1 core=$2
  local corpus=$dir/corpus/$t
  mkdir -p "$corpus" "tests/fuzz/corpus/$t"
  local extra=()
  [ "$t" = jpg ] && extra+=(-dict=tests/fuzz/jpeg.dict)
  local pin=()
  [ "${FUZZ_PIN:-0}" = 1 ] && pin=(taskset -c "$core")
  # A small quarantine keeps ten sanitized processes within a few GB. The timeout is generous
  # because a loaded machine can stall a process for seconds; no input needs more than a
  # fraction of one.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:quarantine_size_mb=32
  export UBSAN_OPTIONS=print_stacktrace=1
  "${pin[@]}" "$dir/tests/fuzz/fuzz_$t" "$corpus" "tests/fuzz/corpus/$t" "$dir/seeds/$t" \
    -max_total_time="$seconds" -runs="$runs" -rss_limit_mb=1024 -timeout=30 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$dir/findings/$t-" "${extra[@]}" \
    >"$dir/logs/$t.log" 2>&1 || true
}
export -f run_target
export dir seconds runs

# Seeds afresh, then every target; FUZZ_REPORT=1 skips this and only writes the table.
run_all() {
  rm -rf "$dir/seeds" "$dir/findings" "$dir/logs"
  mkdir -p "$dir/findings" "$dir/logs"
  "$dir/tests/fuzz/taviro_fuzz_seeds" "$dir/seeds" >/dev/null
  # What the project holds of each language serves as seeds too.
  mkdir -p "$dir/seeds/script" "$dir/seeds/rc" "$dir/seeds/help"
  cp tests/e2e/*.tvs "$dir/seeds/script/"
  find samples -name "*.tvs" -exec cp {} "$dir/seeds/script/" \;
  cp resources/taviro.rc "$dir/seeds/rc/"
  cp resources/TAVIRO_E.HLP "$dir/seeds/help/"
  mkdir -p "$dir/seeds/png"
  cp tests/fixtures/pngsuite/*.png "$dir/seeds/png/"

  date -u '+%Y-%m-%d %H:%M UTC' >"$dir/logs/started"
  local i=0 cores
  cores=$(nproc)
  for t in $targets; do
    echo "$t $((i % cores))"
    i=$((i + 1))
  done | xargs -P "$jobs" -n 2 bash -c 'run_target "$0" "$1"'
}
[ "${FUZZ_REPORT:-0}" = 1 ] || run_all
start=$(cat "$dir/logs/started" 2>/dev/null || echo "at an unknown time")
cores=$(nproc)

# One row per target from its log: the final statistics and the last coverage line.
status=0
{
  echo "# Fuzzing results"
  echo
  echo "Written by \`scripts/fuzz.sh $seconds${2:+ $2}\` started $start: $cores cores, $jobs targets at a time,"
  echo "each target a process of its own on one core, built with clang, AddressSanitizer and"
  echo "UndefinedBehaviorSanitizer (less its alignment and pointer-overflow checks). Coverage is"
  echo "libFuzzer's count of covered edges (cov) and"
  echo "features (ft) at the end of the run; findings are the inputs kept for crashes, leaks,"
  echo "timeouts and memory exhaustion; slow units are inputs that took longer than 10 seconds"
  echo "once (kept in build-fuzz/findings to be run again)."
  echo
  echo "| target | executions | executions/s | seconds | cov | ft | corpus | findings | slow units |"
  echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|"
  for t in $targets; do
    log=$dir/logs/$t.log
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1 || true)
    cov=$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.*ft: \([0-9]*\).*/\1/p' <<<"$last")
    corp=$(sed -n 's/.*corp: \([0-9]*\).*/\1/p' <<<"$last")
    # Units slower than libFuzzer's report threshold are kept but are no failure: on a loaded
    # machine a stalled process makes them.
    found=$(find "$dir/findings" -name "$t-*" ! -name "$t-slow-unit-*" | wc -l)
    slow=$(find "$dir/findings" -name "$t-slow-unit-*" | wc -l)
    if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error:' "$log"; then
      found=$((found > 0 ? found : 1))
    fi
    [ -n "$executions" ] || found=$((found > 0 ? found : 1))  # the run never reached its end
    secs=
    [ -n "$executions" ] && [ -n "$rate" ] && [ "$rate" -gt 0 ] && secs=$((executions / rate))
    echo "| fuzz_$t | ${executions:-?} | ${rate:-?} | ${secs:-?} | ${cov:-?} | ${ft:-?} | ${corp:-?} | $found | $slow |"
    [ "$found" -eq 0 ] || status=1
  done
} >"$results"

if [ "${FUZZ_MERGE:-0}" = 1 ]; then
  for t in $targets; do
    mkdir -p "$dir/merged/$t"
    rm -rf "${dir:?}/merged/$t"/*
    "$dir/tests/fuzz/fuzz_$t" -merge=1 -rss_limit_mb=1024 -timeout=30 "$dir/merged/$t" \
      "tests/fuzz/corpus/$t" "$dir/corpus/$t" >/dev/null 2>&1 || true
    rm -rf "tests/fuzz/corpus/$t" && mv "$dir/merged/$t" "tests/fuzz/corpus/$t"
  done
fi

cat "$results"
[ $status -eq 0 ] || echo "fuzz: findings in $dir/findings, logs in $dir/logs" >&2
exit $status
