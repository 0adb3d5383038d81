#!/usr/bin/env bash
# Saves through each route of the file writer with one system call failing (ENOSPC), with every
# call from one on failing, and with the process killed at one call, for every call the save
# makes (strace injects them). Routes: the rename, a hard-linked file, a folder the user may not
# write (the copy of the old text then goes to the settings folder, or without one to the
# temporary folder), another user's file in a sticky folder. After each run the target holds the
# old text byte for byte or the new text, or (only where the put-back failed or the save was
# killed) a copy of the old text exists where the user can write, named in the failure. The next
# clean save succeeds and leaves no scratch file. Needs root (for the other user) and ptrace.
# save_faults.sh SAVE_PROBE
set -u
probe=$1
if [ "$(id -u)" != 0 ]; then echo "save_faults: needs root for the other user's routes"; exit 77; fi
if ! command -v strace >/dev/null || ! strace -qq -o /dev/null true 2>/dev/null; then
  echo "save_faults: strace cannot trace here"
  exit 77
fi
user=$(getent passwd 65534 | cut -d: -f1)
[ -n "$user" ] || { echo "save_faults: no user 65534"; exit 77; }

work=$(mktemp -d)
trap 'umount "$work/small" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$probe" "$work/save_probe"
chmod 755 "$work/save_probe"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# An old list and two new ones, longer and shorter.
make_text() {  # FILE LINES TAG
  {
    printf '%s\r\n' ";DON'T MODIFY NEXT TWO LINES" ';${TV_QX}' ';$FLAGS=4'
    for i in $(seq 1 "$2"); do printf '+ + /pictures/%s/IMG_%05d.JPG|%s\r\n' "$3" "$i" "$3"; done
  } > "$1"
  chmod 644 "$1"
}
make_text "$work/old.txt" 120 old
make_text "$work/long.txt" 300 long
make_text "$work/short.txt" 20 short

calls="openat,close,pread64,pwrite64,fsync,fallocate,ftruncate,rename,renameat,renameat2,unlink,unlinkat,flock,fchmod,fchown,fstat,newfstatat,statx,lstat,stat,faccessat,faccessat2,access,readlink"

# Sets up a route in $work/r: TARGET, the user that saves (AS), the settings and temporary folders.
setup() {
  rm -rf "$work/r" "$work/config" "$work/tmp"
  mkdir -p "$work/r" "$work/config/taviro" "$work/tmp"
  chown -R "$user" "$work/config" "$work/tmp"
  chmod 755 "$work/r"
  target=$work/r/list.txt
  cp "$work/old.txt" "$target"
  config=$work/config
  as=root
  case $1 in
    rename) ;;
    hardlink) ln "$target" "$work/r/other.txt" ;;
    unwritable) chown "$user" "$target"; as=$user ;;
    unwritable-noconfig) chown "$user" "$target"; as=$user; config=$work/none ;;
    sticky) chmod 1777 "$work/r"; chmod 666 "$target"; as=$user ;;
  esac
}

run() {  # strace arguments...; sets out and status
  local who=()
  [ "$as" = root ] || who=(-u "$as")
  out=$(cd "$work" && XDG_CONFIG_HOME=$config TMPDIR=$work/tmp \
        strace -f -qq -o /dev/null "${who[@]}" "$@" "$work/save_probe" "$target" "$new" 2>/dev/null)
  status=$?
}

scratch() {
  find "$work/r" "$work/config" "$work/tmp" \( -name '*.tvsave' -o -name '*.tvold' \) 2>/dev/null
}

same() { cmp -s "$1" "$2"; }

# What a run may leave: the new text after "saved"; else the old text, or a kept copy of it.
check() {  # MODE CASE CALL
  local kept
  kept=$(printf '%s\n' "$out" | sed -n 's/^failed [0-9]* \(.\)/\1/p')
  [ -n "$kept" ] && keptRuns=$((keptRuns + 1))
  if [ "$out" = saved ]; then
    same "$target" "$new" || fail "$2: saved but the file is not the new text"
  elif [ "$1" = single ]; then
    same "$target" "$work/old.txt" || fail "$2: failed and the old text is not whole"
    [ -z "$kept" ] || fail "$2: a single failure kept a copy ($kept)"
  elif [ "$1" = persistent ]; then
    if ! same "$target" "$work/old.txt"; then
      [ -n "$kept" ] && same "$kept" "$work/old.txt" ||
        fail "$2: old text lost and no copy named ($out)"
    fi
  else  # killed
    if ! same "$target" "$work/old.txt" && ! same "$target" "$new"; then
      local found=no
      for f in $(scratch); do same "$f" "$work/old.txt" && found=yes; done
      [ $found = yes ] || fail "$2: killed with neither text whole and no copy of the old one"
    fi
  fi
  # A single failure leaves no scratch file, unless it was the removal of one that failed.
  if [ "$1" = single ] && [ "${3#unlink}" = "$3" ] && [ -n "$(scratch)" ]; then
    fail "$2: scratch files left: $(scratch | tr '\n' ' ')"
  fi
  if [ -e "$work/r/other.txt" ] && ! [ "$work/r/other.txt" -ef "$target" ]; then
    fail "$2: the hard link was parted"
  fi
}

runs=0
keptRuns=0
for route in rename hardlink unwritable unwritable-noconfig sticky; do
  for new in "$work/long.txt" "$work/short.txt"; do
    setup "$route"
    # The calls of a clean save, by name.
    out=$(cd "$work" && XDG_CONFIG_HOME=$config TMPDIR=$work/tmp strace -f -qq -o "$work/trace" \
          -e trace="$calls" $([ "$as" = root ] || echo -u "$as") \
          "$work/save_probe" "$target" "$new" 2>/dev/null)
    [ "$out" = saved ] || fail "$route: a clean save failed: $out"
    same "$target" "$new" || fail "$route: a clean save did not write the new text"
    mapfile -t counted < <(sed -n 's/^\([0-9]* *\)\{0,1\}\([a-z0-9_]*\)(.*/\2/p' "$work/trace" |
                           sort | uniq -c | awk '{print $2 " " $1}')
    for entry in "${counted[@]}"; do
      name=${entry% *}
      count=${entry#* }
      for n in $(seq 1 "$count"); do
        for mode in single persistent killed; do
          setup "$route"
          case $mode in
            single) run -e inject="$name":error=ENOSPC:when="$n" ;;
            persistent) run -e inject="$name":error=ENOSPC:when="$n+" ;;
            killed) run -e inject="$name":signal=SIGKILL:when="$n" ;;
          esac
          check "$mode" "$route $(basename "$new") $mode $name#$n" "$name"
          runs=$((runs + 1))
          # The next clean save takes over: new text, and no scratch file of the failed one.
          if [ "$out" != saved ]; then
            rm -f "$(printf '%s\n' "$out" | sed -n 's/^failed [0-9]* \(.\)/\1/p')"
            out=$(cd "$work" && XDG_CONFIG_HOME=$config TMPDIR=$work/tmp \
                  setpriv $([ "$as" = root ] || echo --reuid 65534 --regid 65534 --clear-groups) \
                  "$work/save_probe" "$target" "$new")
            [ "$out" = saved ] && same "$target" "$new" ||
              fail "$route $name#$n $mode: the next save failed ($out)"
            [ -z "$(scratch)" ] || fail "$route $name#$n $mode: left after the next save: $(scratch)"
          fi
        done
      done
    done
  done
done

# A real full disk: a 64 KB file system, a list with a second name (in place) and one without
# (rename), each saved with a text that does not fit.
if mkdir -p "$work/small" && mount -t tmpfs -o size=64k tmpfs "$work/small" 2>/dev/null; then
  make_text "$work/small/linked.txt" 400 old
  ln "$work/small/linked.txt" "$work/small/second.txt"
  make_text "$work/small/alone.txt" 400 old
  cp "$work/small/linked.txt" "$work/small.orig"
  make_text "$work/big.txt" 1200 big
  for name in linked alone; do
    out=$(XDG_CONFIG_HOME=$work/config TMPDIR=$work/tmp "$work/save_probe" "$work/small/$name.txt" "$work/big.txt")
    [ "${out%% *}" = failed ] || fail "full disk $name: $out"
    [ "$(printf '%s' "$out" | cut -d' ' -f2)" = 112 ] || fail "full disk $name: not disk full: $out"
    same "$work/small/$name.txt" "$work/small.orig" || fail "full disk $name: old text changed"
  done
  [ -z "$(find "$work/small" -name '*.tv*')" ] || fail "full disk: scratch files left"
  runs=$((runs + 2))
else
  echo "save_faults: no tmpfs could be mounted; the real full disk is left out"
fi

echo "save_faults: $runs runs, $keptRuns of them kept a copy of the old text, $failures failures"
# Every call failing from the first write on cannot put the old bytes back: some runs must.
[ "$keptRuns" -gt 0 ] || fail "no run kept a copy: the put-back was never seen failing"
[ "$failures" = 0 ]
