#!/usr/bin/env bash
# The Win32 form of the file writer under Wine: its rename route and its in-place route (a file
# with a second hard link), each with every flush failing in turn (strace injects EIO into the
# client's fsync, which FlushFileBuffers makes), with every flush from one on failing, and on a
# real full disk (a 64 KB tmpfs). The target keeps its old text byte for byte, or holds the new
# one after a save that says so, or a named copy holds the old one; no scratch file stays
# unnamed. WINEPREFIX is the caller's; wineserver runs on its own so that only the probe is traced.
# save_faults_wine.sh SAVE_PROBE_EXE
set -u
probe=$1
command -v wine >/dev/null && command -v strace >/dev/null || { echo "save_faults_wine: no wine or strace"; exit 77; }
work=$(mktemp -d)
# The server it keeps running is ended with it: a persistent one would never let a later
# `wineserver -w` of the caller return.
trap 'wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; umount "$work/small" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
winpath() { printf 'Z:%s' "${1//\//\\}"; }
make_text() {  # FILE LINES TAG
  {
    printf '%s\r\n' ";DON'T MODIFY NEXT TWO LINES" ';${TV_QX}' ';$FLAGS=4'
    for i in $(seq 1 "$2"); do printf '+ + C:\\pictures\\%s\\IMG_%05d.JPG\r\n' "$3" "$i"; done
  } > "$1"
}
make_text "$work/old.txt" 120 old
make_text "$work/new.txt" 300 new
wineserver -p 2>/dev/null
wine "$probe" "$(winpath "$work/warm.txt")" "$(winpath "$work/new.txt")" >/dev/null 2>&1

setup() {
  rm -rf "$work/r" && mkdir "$work/r"
  cp "$work/old.txt" "$work/r/list.txt"
  [ "$1" = hardlink ] && ln "$work/r/list.txt" "$work/r/other.txt"
  return 0
}
probe_run() {  # strace arguments...
  out=$(strace -f -qq -o /dev/null "$@" wine "$probe" "$(winpath "$work/r/list.txt")" \
        "$(winpath "$work/new.txt")" 2>/dev/null | tr -d '\r')
}
check() {  # CASE
  local kept
  kept=$(printf '%s\n' "$out" | sed -n 's/^failed [0-9]* \(.\)/\1/p')
  if [ "$out" = saved ]; then
    cmp -s "$work/r/list.txt" "$work/new.txt" || fail "$1: saved but not the new text"
  elif ! cmp -s "$work/r/list.txt" "$work/old.txt"; then
    local unix=${kept#Z:}
    [ -n "$kept" ] && cmp -s "${unix//\\//}" "$work/old.txt" ||
      fail "$1: old text lost and no copy of it named ($out)"
  fi
  if [ -e "$work/r/other.txt" ] && ! [ "$work/r/other.txt" -ef "$work/r/list.txt" ]; then
    fail "$1: the hard link was parted"
  fi
  if [ -z "$kept" ] && [ -n "$(find "$work/r" -name '*.tvsave' -o -name '*.tvold')" ]; then
    fail "$1: scratch files left"
  fi
}

runs=0
for route in rename hardlink; do
  setup "$route"
  strace -f -qq -o "$work/trace" -e trace=fsync wine "$probe" "$(winpath "$work/r/list.txt")" \
    "$(winpath "$work/new.txt")" >/dev/null 2>&1
  calls=$(grep -c 'fsync(' "$work/trace")
  [ "$calls" -gt 0 ] || fail "$route: no flush seen"
  for n in $(seq 1 "$calls"); do
    for when in "$n" "$n+"; do
      setup "$route"
      probe_run -e inject=fsync:error=EIO:when="$when"
      check "$route fsync#$when"
      runs=$((runs + 1))
    done
  done
done

if mkdir -p "$work/small" && mount -t tmpfs -o size=64k tmpfs "$work/small" 2>/dev/null; then
  make_text "$work/small/linked.txt" 400 old
  ln "$work/small/linked.txt" "$work/small/second.txt"
  make_text "$work/small/alone.txt" 400 old
  cp "$work/small/alone.txt" "$work/small.orig"
  make_text "$work/big.txt" 1200 big
  for name in linked alone; do
    out=$(wine "$probe" "$(winpath "$work/small/$name.txt")" "$(winpath "$work/big.txt")" \
          2>/dev/null | tr -d '\r')
    [ "$out" = "failed 112 " ] || fail "full disk $name: $out"
    cmp -s "$work/small/$name.txt" "$work/small.orig" || fail "full disk $name: old text changed"
    runs=$((runs + 1))
  done
  [ -z "$(find "$work/small" -name '*.tv*')" ] || fail "full disk: scratch files left"
else
  echo "save_faults_wine: no tmpfs could be mounted; the real full disk is left out"
fi
echo "save_faults_wine: $runs runs, $failures failures"
[ "$failures" = 0 ]
