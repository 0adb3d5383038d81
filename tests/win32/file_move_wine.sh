#!/usr/bin/env bash
# The moves under Wine, on both routes: as they are (MoveFileEx) and as on Windows 95
# (TAVIRO_TEST_MOVE_WITHOUT_EX=1, MoveFile steps). Wine's relay log shows which calls each route
# made. WINEPREFIX is the caller's.
#   tests/win32/file_move_wine.sh MOVE_PROBE_EXE
set -u
probe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="Z:${work//\//\\}"
status=0
for forced in 0 1; do
  out=$(TAVIRO_TEST_MOVE_WITHOUT_EX=$forced WINEDEBUG=+relay wine "$probe" "$folder" \
        'C:\windows\temp' 2>"$work/relay" | tr -d '\r')
  rc=$?
  echo "$out"
  calls=$(grep -o 'Call KERNEL32\.MoveFile[A-Za-z]*(' "$work/relay" | sort | uniq -c | tr -s ' ')
  if [ "$forced" = 1 ]; then
    if ! grep -q 'MoveFileA' <<<"$calls" || grep -q 'MoveFileExA' <<<"$calls"; then
      echo "file_move_wine: the route without MoveFileEx made other calls:$calls"
      status=1
    fi
  elif ! grep -q 'MoveFileExA' <<<"$calls"; then
    echo "file_move_wine: MoveFileEx not called:$calls"
    status=1
  fi
  [ "$rc" = 0 ] || status=1
done
rm -f "$work/relay"
exit $status
