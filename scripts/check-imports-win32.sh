#!/usr/bin/env bash
# Fails when a built Windows program imports a function that Windows 95 or NT 4.0 does not
# export: every import of every EXE named (objdump -p) must be a row of the table, which says
# where each fact is documented.
#   scripts/check-imports-win32.sh TABLE EXE...
set -euo pipefail
table=$1
shift
# The table's rows: "DLL FUNCTION SOURCE..."; DLL names compare without case, as the loader does.
allowed=$( (grep -v '^[[:space:]]*\(#\|$\)' "$table" || true) | awk '{print tolower($1) " " $2}' | sort -u)
status=0
for exe in "$@"; do
  imports=$(objdump -p "$exe" |
    awk '/^[[:space:]]*DLL Name:/ {dll = tolower($3); next}
         dll != "" && /^[[:space:]]+[0-9a-f]+[[:space:]]+[0-9]+[[:space:]]+[^[:space:]]+$/ {print dll " " $3}
         /^$/ {blank++}' | sort -u)
  [ -n "$imports" ] || { echo "check-imports: $exe: no imports read" >&2; exit 1; }
  missing=$(comm -23 <(echo "$imports") <(echo "$allowed"))
  if [ -n "$missing" ]; then
    echo "check-imports: $exe imports what the table does not hold:" >&2
    echo "$missing" | sed 's/^/  /' >&2
    status=1
  fi
  # The loader of the first Windows refuses a program that asks for a later one.
  subsystem=$(objdump -p "$exe" | awk '/^MajorSubsystemVersion/ {print $2}')
  if [ "$subsystem" != 4 ]; then
    echo "check-imports: $exe: MajorSubsystemVersion $subsystem, not 4" >&2
    status=1
  fi
  echo "check-imports: $exe: $(echo "$imports" | wc -l) imports, subsystem $subsystem.0"
done
exit $status
