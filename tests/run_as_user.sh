#!/bin/sh
# Runs a test program as an ordinary user: as root through setpriv as user 65534, otherwise as
# it is. The program is copied to a place that user can reach (the build tree may lie in root's
# home).
program=$1
shift
if [ "$(id -u)" != 0 ]; then
  exec "$program" "$@"
fi
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
cp "$program" "$place/"
chmod 755 "$place" "$place/$(basename "$program")"
cd "$place" || exit 1
setpriv --reuid 65534 --regid 65534 --clear-groups "$place/$(basename "$program")" "$@"
