#!/usr/bin/env bash
# The installed programs run through their links from any directory: --version and --help
# answer without a window, every other command line is one picture's path, Help finds the help
# file beside the program, and a file manager's launch of the desktop entry (Exec=taviro %f)
# opens a picture whose path has blanks and non-ASCII characters.
set -euo pipefail
source "$(dirname "$0")/common.sh"
export XDG_CONFIG_HOME=$work/config
mkdir -p "$work/elsewhere" "$work/config"
cd "$work/elsewhere"

# answers EXPECTED_FIRST_LINE PROGRAM ARG: status 0, nothing on stderr, the first line of
# stdout as expected. A display that cannot be reached would make any window attempt fail.
answers() {
  local first=$1 out status=0
  shift
  out=$(DISPLAY=:97 TAVIRO_DRIVER=sdl timeout 20 "$@" 2>"$work/err") || status=$?
  [ "$status" = 0 ] || fail "$* exited with $status"
  [ ! -s "$work/err" ] || fail "$* wrote to stderr: $(cat "$work/err")"
  [ "$(head -1 <<<"$out")" = "$first" ] || fail "$* printed: $out"
}
answers "taviro $version" "$root/bin/taviro" --version
answers "usage: taviro [PICTURE...]" "$root/bin/taviro" --help
answers "taviro-convert $version" "$root/bin/taviro-convert" --version
answers "usage: taviro-convert info FILE" "$root/bin/taviro-convert" --help

# taviro-convert from another directory, with a relative path.
cp "$source/samples/pictures/sunset.bmp" sunset.bmp
info=$("$root/bin/taviro-convert" info sunset.bmp) || fail "taviro-convert info"
[ "$info" = "result=0 width=320 height=240 bits=24 sourceBits=24 colours=0" ] ||
  fail "taviro-convert info: $info"

# run_viewer SCRIPT ARG...: the installed viewer, headless, under an automation script.
run_viewer() {
  local script=$1
  shift
  TAVIRO_DRIVER=headless TAVIRO_SCRIPT=$script timeout 60 "$root/bin/taviro" "$@"
}

# An option's word that is not the whole command line is part of a picture's path.
cp sunset.bmp -- "--help me.bmp"
cat > "$work/opened.tvs" <<'TVS'
expect "Taviro V1.0"/class:TAVIRO_QX_SB contains "\t[320x240] (TrueColor)\t"
TVS
run_viewer "$work/opened.tvs" --help me.bmp >/dev/null 2>"$work/err" ||
  fail "taviro --help me.bmp did not open the picture: $(cat "$work/err")"

# Help > Help (F1) shows the contents of the installed help file.
cat > "$work/help.tvs" <<'TVS'
key f1
expect "Taviro Help"/class:TAVIRO_HELPVIEW contains "Taviro is a viewer for lists of pictures."
TVS
run_viewer "$work/help.tvs" 2>"$work/err" || fail "the help file was not found: $(cat "$work/err")"

# The desktop entry launched as a file manager does, on an awkward path. A stand-in "taviro"
# first on PATH records the arguments it got and the real viewer's exit status.
folder="$work/Ordner mit Leerzeichen/Été à Åre"
picture="$folder/Sonnenuntergang über dem Fjord.bmp"
mkdir -p "$folder" "$work/launcher"
cp sunset.bmp "$picture"
cat > "$work/launcher/taviro" <<SH
#!/bin/sh
printf '%s\n' "\$#" "\$@" > "$work/arguments"
"$root/bin/taviro" "\$@"
echo \$? > "$work/status"
SH
chmod +x "$work/launcher/taviro"
cat > "$work/launch.tvs" <<'TVS'
expect "Taviro V1.0"/class:TAVIRO_QX_SB contains "Leerzeichen"
expect "Taviro V1.0"/class:TAVIRO_QX_SB contains "\t[320x240] (TrueColor)\t"
key alt+f
key end
key enter
TVS
PATH=$work/launcher:$PATH TAVIRO_DRIVER=headless TAVIRO_SCRIPT=$work/launch.tvs \
  gio launch "$root/share/applications/io.github.taviro.taviro.desktop" "$picture" || fail "gio launch"
for _ in $(seq 600); do
  [ -s "$work/status" ] && break
  sleep 0.1
done
[ "$(cat "$work/arguments" 2>/dev/null)" = "1
$picture" ] || fail "the launch passed: $(cat "$work/arguments" 2>/dev/null)"
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] ||
  fail "the launched viewer did not show the picture (status $(cat "$work/status" 2>/dev/null))"
exit $failed
