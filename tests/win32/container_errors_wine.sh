#!/usr/bin/env bash
# The standard containers' errors in a program linked as TAVIRO.EXE is, under Wine:
#   tests/win32/container_errors_wine.sh build-win32/container-errors-probe.exe
# Running out of memory must still throw std::bad_alloc (which the program catches); the errors
# nothing catches must end the program, as an uncaught exception does, and never return.
set -uo pipefail
probe=$1
failed=0
while read -r mode count expected; do
  output=$(wine "$probe" "$mode" "$count" 2>&1 | tr -d '\r')
  status=${PIPESTATUS[0]}
  case $expected in
    caught) [ "$status" = 0 ] && grep -qx 'caught bad_alloc' <<<"$output" ;;
    ended) [ "$status" != 0 ] && ! grep -qx 'returned' <<<"$output" ;;
    returned) [ "$status" = 1 ] && grep -qx 'returned' <<<"$output" ;;
  esac
  if [ $? = 0 ]; then
    echo "container-errors: ok $mode $count ($expected)"
  else
    echo "container-errors: FAILED $mode $count: expected $expected, exit $status: $output"
    failed=$((failed + 1))
  fi
done <<'CASES'
alloc 0x7fffffff caught
array 0x40000000 caught
length 0x80000000 ended
null 0 ended
range 5 ended
null 1 returned
range 2 returned
CASES
echo "container-errors: $failed failed"
[ "$failed" = 0 ]
