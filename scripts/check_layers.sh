#!/usr/bin/env bash
# Checks that every library includes only the headers of its own layer and of those below it
# (docs/architecture.md). The build refuses most such includes already, as each target sees only
# the headers of what it links; this check also covers files the build does not compile and
# names the rule that was broken. Exit status 1 when any include breaks a rule.
set -euo pipefail
set -f  # the rules hold patterns of their own, not file names
cd "$(dirname "$0")/.."

# folder (its own files, not those of its subfolders) | headers it may include: "X/" the headers
# directly in X, "X/*" those anywhere under X, else one header. The program libraries (decode,
# reduce, list) never reach a shell or dialogs header; program code takes the platform only
# through platform/win32.h, as it would take windows.h. The dialogs of dialogs/ ask and answer:
# they read the list and the shell's state (shell/shell.h) but reach no command, navigation or
# tool bar code; a dialog that does lives beside its command in shell/commands/.
# What program code may use of the platform: win32.h, and the few headers of its own that Win32
# lacks (the path separator, the one file writer, the regular-file test, the folder listing, the
# blocks for pictures).
api="platform/win32.h platform/path_separator.h platform/kernel/file_replacement.h platform/kernel/regular_file.h platform/kernel/folder_listing.h platform/kernel/large_block.h"
# The file operations take, besides, the flushed copy, the move and the trash.
fileapi="$api platform/kernel/file_copy.h platform/kernel/file_move.h platform/kernel/trash.h"
rules=(
  "decode|decode/ $api"
  "reduce|reduce/ decode/ $api"
  "list|list/ $api"
  "fileops|fileops/ $fileapi"
  "dialogs|shell/shell.h dialogs/ list/ decode/host.h resources/ $api"
  "shell|shell/* dialogs/ list/ fileops/ decode/ reduce/ resources/ $api"
  "shell/commands|shell/* dialogs/ list/ fileops/ decode/ reduce/ resources/ $api"
  "tools/convert|tools/convert/ decode/ reduce/ $api"
)
status=0
check() {
  local folder=$1 allowed=$2 depth=$3
  while IFS= read -r line; do
    file=${line%%:*}
    header=$(sed 's/.*#include "\([^"]*\)".*/\1/' <<<"${line#*:}")
    case $header in */*) ;; *) continue ;; esac  # generated headers and files beside it
    ok=0
    for allow in $allowed; do
      case $allow in
        */\*) [ "${header#"${allow%\*}"}" != "$header" ] && ok=1 ;;
        */) [ "$(dirname "$header")/" = "$allow" ] && ok=1 ;;
        *) [ "$header" = "$allow" ] && ok=1 ;;
      esac
      if [ $ok = 1 ]; then break; fi
    done
    if [ $ok = 0 ]; then
      echo "layers: $file includes $header, which $folder/ may not use" >&2
      status=1
    fi
  done < <(find "$folder" -maxdepth "$depth" \( -name '*.cpp' -o -name '*.h' \) -print0 |
             xargs -0 grep -H '^#include "' || true)
}
for rule in "${rules[@]}"; do
  check "${rule%%|*}" "${rule#*|}" 1
done
# The Win32 subset depends on nothing of the program.
check platform "platform/*" 9
exit $status
