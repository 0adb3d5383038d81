#!/usr/bin/env bash
# Runs one automation script against the viewer, as tests/e2e/CMakeLists.txt describes:
# run_script.sh TAVIRO CHECKER PICTURES SCRIPT
set -euo pipefail
taviro=$1 checker=$2 pictures=$3 script=$4
name=$(basename "$script" .tvs)
folder=$(dirname "$script")

work=$(mktemp -d "${TMPDIR:-/tmp}/taviro-e2e-$name.XXXXXX")
keep=${TAVIRO_E2E_KEEP:-0}
cleanup() { [ "$keep" = 1 ] || rm -rf "$work"; }
trap cleanup EXIT

mkdir -p "$work/config" "$work/pictures"
cp -r "$pictures"/. "$work/pictures/"
export XDG_CONFIG_HOME=$work/config
CONFIG=$work/config/taviro
PICTURES=$work/pictures
# TAVIRO_E2E_WINE=1: TAVIRO is the Windows build, run under Wine by taviro-script.exe beside it;
# its TAVIRO.INI lives in the Windows directory of the Wine prefix, and the script names the
# pictures by their Windows path on the current drive.
wine=${TAVIRO_E2E_WINE:-0}
script_pictures=$PICTURES
if [ "$wine" = 1 ]; then
  CONFIG=${WINEPREFIX:-$HOME/.wine}/drive_c/windows
  rm -rf "$CONFIG/TAVIRO.INI"
  # Without Wine's drive letter (Z:, the root), so that paths are as long as on the portable
  # build: the status bar's messages have a fixed room.
  script_pictures=$(winepath -w "$PICTURES" 2>/dev/null)
  script_pictures=${script_pictures#[Zz]:}
fi
mkdir -p "$CONFIG"
cd "$PICTURES"

# Helpers for the setup and check fragments.
pixel() { "$checker" pixel "$@"; }
rect() { "$checker" rect "$@"; }
count() { "$checker" count "$@"; }
centre() { "$checker" centre "$@"; }
shifted() { "$checker" shifted "$@"; }
matches() { "$checker" matches "$@"; }
inpalette() { "$checker" inpalette "$@"; }
ini() { grep -qxF -- "$1" <(tr -d '\r' < "$CONFIG/TAVIRO.INI"); }
noini() { ! grep -qF -- "$1" <(tr -d '\r' < "$CONFIG/TAVIRO.INI"); }
geometry() {  # geometry DUMP CLASS: "L T R B" of the client rect of the first window of CLASS
  grep -m1 "class=\"$2\"" "$1" | sed -E 's/.*client=([-0-9]+),([-0-9]+),([-0-9]+),([-0-9]+).*/\1 \2 \3 \4/'
}
outer() {  # outer DUMP CLASS: "L T R B" of the window rect of the first window of CLASS
  grep -m1 "class=\"$2\"" "$1" | sed -E 's/.* rect=([-0-9]+),([-0-9]+),([-0-9]+),([-0-9]+).*/\1 \2 \3 \4/'
}
rerun() {  # rerun SCRIPT ARGUMENT...: starts the program again with another script
  local script=$1; shift
  if [ "$wine" = 1 ]; then
    TAVIRO_SCRIPT="$(winepath -w "$script" 2>/dev/null)" timeout 120 \
      wine "$(dirname "$taviro")/taviro-script.exe" "$taviro" "$@"
  else
    TAVIRO_DRIVER=headless TAVIRO_SCRIPT="$script" timeout 120 "$taviro" "$@"
  fi
}
listfile() {  # listfile FILE ENTRY...: a list file with the program's header
  local file=$1; shift
  { printf ';DON'"'"'T MODIFY NEXT TWO LINES\r\n;${TV_QX}\r\n;$FLAGS=4\r\n'
    for entry in "$@"; do
      if [ "$wine" = 1 ]; then
        entry=${entry//"$PICTURES"/"$script_pictures"}
        entry=${entry//\//\\}
      fi
      printf '%s\r\n' "$entry"
    done; } > "$file"
}

if [ -f "$folder/$name.setup.sh" ]; then
  source "$folder/$name.setup.sh"
fi

# TAVIRO_E2E_SKIP: lines "NAME|LINE" whose LINE is left out of NAME's script and check (the
# Windows run's list of what Wine does differently, in scripts/test-win32.sh).
skipped() {  # skipped FILE: the file without the lines listed for this script
  local line entry keep
  while IFS= read -r line || [ -n "$line" ]; do
    keep=1
    while IFS= read -r entry; do
      if [ "$entry" = "$name|$line" ]; then keep=0; fi
    done <<< "${TAVIRO_E2E_SKIP:-}"
    if [ "$keep" = 1 ]; then printf '%s\n' "$line"; fi
  done < "$1"
}
check=
if [ -f "$folder/$name.check.sh" ]; then
  check=$work/$name.check.sh
  skipped "$folder/$name.check.sh" > "$check"
fi

# The script may name the picture directory as $PICTURES (the file choosers need full paths).
skipped "$script" | sed "s|\$PICTURES|${script_pictures//\\/\\\\\\\\}|g" > "$work/$name.tvs"
if [ "$wine" = 1 ]; then
  # Paths in the script's texts and arguments take Windows' separator there.
  perl -pi -e 's{"((?:[^"\\]|\\.)*)"}{my $t = $1; $t =~ s|/|\\\\|g; "\"$t\""}ge' "$work/$name.tvs"
  # So do the files a drop names (after its window).
  perl -pi -e 's{^(drop\s+"(?:[^"\\]|\\.)*"\S*)(.*)}{my ($w, $f) = ($1, $2); $f =~ s|/|\\|g; "$w$f"}e' "$work/$name.tvs"
fi
script=$work/$name.tvs

# "# env: NAME=VALUE ..." and "# args: ARGUMENTS" lines of the script set the display and the
# command line.
env_line=$(sed -n 's/^# env: //p' "$script" | head -1)
# The arguments come from the script as written: Windows' separators are put in below.
args_line=$(sed -n 's/^# args: //p' "$folder/$name.tvs" | head -1)
read -r -a script_env <<< "$env_line"
# Blanks separate the arguments; an argument in double quotes keeps its blanks.
script_args=()
if [ -n "$args_line" ]; then
  mapfile -t script_args < <(printf '%s\n' "$args_line" | xargs -n1 printf '%s\n')
fi
[ "$wine" = 1 ] && [ ${#script_args[@]} -gt 0 ] && script_args=("${script_args[@]//\//\\}")

status=0
if [ "$wine" = 1 ]; then
  env "${script_env[@]}" TAVIRO_SCRIPT="$(winepath -w "$script" 2>/dev/null)" \
    timeout 120 wine "$(dirname "$taviro")/taviro-script.exe" "$taviro" "${script_args[@]}" ||
    status=$?
else
  env "${script_env[@]}" TAVIRO_DRIVER=headless TAVIRO_SCRIPT="$script" \
    timeout 120 "$taviro" "${script_args[@]}" || status=$?
fi
if [ "$status" -ne 0 ]; then
  echo "run_script: $name: taviro exited with status $status" >&2
  keep=1
  echo "run_script: kept $work" >&2
  exit 1
fi

if [ "$wine" = 1 ]; then
  # The text files (lists, exports) name the pictures the Windows way (Z:\tmp\..., and listfile
  # wrote them so); the checks compare them in the portable form: Wine's drive Z: is the root,
  # and a backslash between names is a slash. Screenshots and dumps stay as they are.
  find "$PICTURES" -type f ! -name '*.png' -print0 |
    while IFS= read -r -d '' written; do
      ! grep -Iq . "$written" || grep -q 'class="' "$written" ||
        perl -pi -e 's{((?i:z:)?[\w.\-]*(?:\\[\w.\-*?]+)+)}{my $p = $1; $p =~ s/^[zZ]://; $p =~ s|\\|/|g; $p}ge' "$written"
    done
fi

if [ -n "$check" ]; then
  # Not in a condition: there bash would ignore set -e inside the subshell.
  set +e
  (set -e; source "$check")
  check_status=$?
  set -e
  if [ "$check_status" -ne 0 ]; then
    echo "run_script: $name: check failed" >&2
    keep=1
    echo "run_script: kept $work" >&2
    exit 1
  fi
fi
