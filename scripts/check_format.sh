#!/usr/bin/env bash
# Checks that every C++ source and header of the tree (those git tracks and new ones it does not
# ignore) matches .clang-format, with the clang-format that scripts/setup.sh installs. Names each
# file that does not and exits with status 1; `clang-format -i FILE` formats it.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
                         while IFS= read -r f; do [ -f "$f" ] && printf '%s\n' "$f"; done)
else
  mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) \
                         -type f -print)
fi
[ ${#files[@]} -eq 0 ] && exit 0
# --dry-run names every line that would change as FILE:LINE:COLUMN; one line per file is enough.
mapfile -t bad < <(clang-format --dry-run "${files[@]}" 2>&1 |
                     sed -n 's/^\([^:]*\.\(cpp\|h\)\):[0-9]*:[0-9]*: .*/\1/p' | sort -u)
for f in "${bad[@]}"; do
  echo "format: $f does not match .clang-format (clang-format -i $f)" >&2
done
[ ${#bad[@]} -eq 0 ]
