#!/usr/bin/env bash
# The viewer's SDL host windows under a window manager on Xvfb:
#   desktop_check.sh TAVIRO WINDOW_MANAGER classic|host
# - three starts and closes leave the same placement in TAVIRO.INI, the one it started with;
# - the tool dialog, the About box and a message box are transient for the main window, have
#   no task bar entry of their own and are dialogs to the window manager;
# - a click on the main window leaves the tool dialog in front of it;
# - with classic frames, a drag on the caption moves the window and a click there does not;
#   Maximise fills the work area (_NET_WORKAREA: the task bar stays in view), Restore puts the
#   window back, and the caption buttons work where they are drawn after each change;
# - the main window has its icon for the task bar (_NET_WM_ICON).
# TAVIRO_DESKTOP_SHOTS=DIR keeps screenshots of the main window, a dialog and a menu there.
set -euo pipefail
taviro=$(realpath "$1") wm=$2 frames=$3
root=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/taviro-desktop.XXXXXX")
pids=()
viewer=
cleanup() {
  [ -z "$viewer" ] || kill "$viewer" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "desktop_check: $*" >&2
  [ -s "$work/taviro.log" ] && sed "s/^/  taviro: /" "$work/taviro.log" >&2
  [ -z "${TAVIRO_DESKTOP_SHOTS:-}" ] || import -window root "$TAVIRO_DESKTOP_SHOTS/failure.png"
  exit 1
}

# A display of its own: Xvfb picks a free number and writes it to the descriptor.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -1 "$work/display")
unset WAYLAND_DISPLAY
HOME=$work "$wm" > "$work/wm.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

export XDG_CONFIG_HOME=$work/config TAVIRO_FRAMES=$frames TAVIRO_DRIVER=sdl
ini=$XDG_CONFIG_HOME/taviro/TAVIRO.INI
mkdir -p "$(dirname "$ini")"
printf '[WINDOW]\r\nX=120\r\nY=90\r\nW=640\r\nH=480\r\n' > "$ini"

# Waits for a window of the running viewer with exactly this title; prints its id.
window() {
  local id=
  for _ in $(seq 100); do
    id=$(xdotool search --all --pid "$viewer" --name "^$1\$" 2>/dev/null | head -1) &&
      [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no window \"$1\""
  echo "$id"
}
gone() {
  for _ in $(seq 100); do
    xdotool search --name "^$1\$" > /dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "window \"$1\" is still there"
}
start() {
  (cd "$root" && exec "$taviro" samples/pictures/sunset.bmp) > "$work/taviro.log" 2>&1 &
  viewer=$!
  main=$(window "Taviro V1.0")
  sleep 0.5  # the window manager maps and places it
  focus "$main"
}
stop() {
  focus "$main"
  xdotool key alt+F4
  ended
}
ended() {  # the viewer ends, and its windows are gone before the next one starts
  for _ in $(seq 100); do kill -0 "$viewer" 2>/dev/null || break; sleep 0.1; done
  ! kill -0 "$viewer" 2>/dev/null || fail "the viewer did not end: $(cat "$work/taviro.log")"
  wait "$viewer" || fail "the viewer failed: $(cat "$work/taviro.log")"
  for _ in $(seq 100); do
    xdotool search --name "^Taviro V1.0\$" > /dev/null 2>&1 || break
    sleep 0.1
  done
}
placement() { tr -d '\r' < "$ini" | grep -E '^(X|Y|W|H)=' | tr '\n' ' '; }
# Gives a window the keyboard before keys are typed into it: a window manager may still be
# handing the focus back after a dialog closed.
focus() {
  xdotool windowactivate --sync "$1" > /dev/null 2>&1 || true
  xdotool windowfocus --sync "$1" > /dev/null 2>&1 || true
  sleep 0.2
}
shot() { [ -z "${TAVIRO_DESKTOP_SHOTS:-}" ] || import -window root "$TAVIRO_DESKTOP_SHOTS/$1"; }
key() {  # one key at a time, as a user types them
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.3
  done
}

# Placement: every start comes back where the last one closed, which is where the first began.
first=$(placement)
for run in 1 2 3; do
  start
  stop
  now=$(placement)
  [ "$now" = "$first" ] || fail "$wm/$frames: start $run moved the window: '$first' -> '$now'"
done

# Classic frames: a drag on the caption moves the window, a click there leaves it in place,
# and the close stores where it went.
if [ "$frames" = classic ]; then
  start
  x=$(tr -d '\r' < "$ini" | sed -n 's/^X=//p')
  y=$(tr -d '\r' < "$ini" | sed -n 's/^Y=//p')
  xdotool mousemove $((x + 200)) $((y + 10)) mousedown 1
  for step in 1 2 3 4; do
    sleep 0.1
    xdotool mousemove $((x + 200 + step * 15)) $((y + 10 + step * 10))
  done
  xdotool mouseup 1
  sleep 0.5
  xdotool mousemove $((x + 300)) $((y + 50)) click 1
  xdotool mousemove $((x + 400)) $((y + 200))
  sleep 0.5
  stop
  moved=$(placement)
  [ "$moved" = "X=$((x + 60)) Y=$((y + 40)) W=640 H=480 " ] ||
    fail "$wm: the caption drag left '$moved' from X=$x Y=$y"
  printf '[WINDOW]\r\nX=%d\r\nY=%d\r\nW=640\r\nH=480\r\n' "$x" "$y" > "$ini"
fi

# Maximise and Restore by the caption's buttons, twice: the window manager's place and the
# program's stay one (a button answers where it is drawn), and the close stores the first place.
geometry() {  # geometry WINDOW: "X Y W H" as the X server has it
  xwininfo -id "$1" | sed -n 's/.*Absolute upper-left [XY]: *//p; s/.*Width: *//p; s/.*Height: *//p' |
    tr '\n' ' ' | sed 's/ $//'
}
settled() {  # settled WINDOW "X Y W H": waits for the window to get there
  for _ in $(seq 30); do [ "$(geometry "$1")" = "$2" ] && return 0; sleep 0.1; done
  fail "$wm/$frames: $3: the window is at '$(geometry "$1")', not '$2'"
}
if [ "$frames" = classic ]; then
  read -r ax ay aw ah <<< "$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4)"
  start
  x=$(tr -d '\r' < "$ini" | sed -n 's/^X=//p')
  y=$(tr -d '\r' < "$ini" | sed -n 's/^Y=//p')
  for round in 1 2; do
    xdotool mousemove $((x + 640 - 33)) $((y + 12)) click 1  # the maximise button
    settled "$main" "$ax $ay $aw $ah" "Maximise $round"
    [ "$round" = 1 ] && shot maximised.png
    xdotool mousemove $((ax + aw - 29)) $((ay + 8)) click 1  # the restore button
    settled "$main" "$x $y 640 480" "Restore $round"
  done
  stop
  [ "$(placement)" = "$first" ] || fail "$wm: Maximise and Restore left '$(placement)'"
fi

# The task bar's icon: the program's, 32 by 32 pixels.
start
xprop -id "$main" _NET_WM_ICON | grep -q 'Icon (32 x 32)' ||
  fail "$wm/$frames: no icon for the task bar: $(xprop -id "$main" _NET_WM_ICON | head -3)"
stop

# Owned windows.
owned() {  # owned TITLE: transient for the main window, no task bar entry, a dialog
  local id props
  id=$(window "$1")
  props=$(xprop -id "$id" WM_TRANSIENT_FOR _NET_WM_STATE _NET_WM_WINDOW_TYPE)
  grep -q "WM_TRANSIENT_FOR(WINDOW): window id # $(printf '0x%x' "$main")\$" <<< "$props" ||
    fail "$wm/$frames: \"$1\" is not transient for the main window: $props"
  grep -q _NET_WM_STATE_SKIP_TASKBAR <<< "$props" || fail "\"$1\" has a task bar entry: $props"
  grep -q _NET_WM_WINDOW_TYPE_DIALOG <<< "$props" || fail "\"$1\" is no dialog: $props"
  focus "$id"
}
start
shot main.png
focus "$main"
key alt+v
shot menu.png
key Escape Escape
focus "$main"
key alt+h
key a
owned TAVIRO
shot about.png
key Return
gone TAVIRO
focus "$main"
# A list of the sample pictures, then Previous at its start: the message box.
key alt+f n
focus "$(window "Create List ")"
key End shift+Home
xdotool type --delay 30 "samples/pictures/*.*"
key Return
gone "Create List "
focus "$main"
key ctrl+l
key ctrl+f
key ctrl+e
owned TAVIRO
shot message.png
key Return
gone TAVIRO
focus "$main"
# The tool dialog stays in front of the main window when the main window is clicked.
key alt+v End Return
owned "Taviro RC"
tool=$(window "Taviro RC")
xdotool mousemove --window "$main" 300 300 click 1
sleep 0.5
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
order=""
for id in $stacking; do
  [ "$((id))" = "$main" ] && order+=M
  [ "$((id))" = "$tool" ] && order+=T
done
[ "$order" = MT ] || fail "$wm/$frames: the tool dialog went behind the main window ($order: $stacking; $main $tool)"
shot tool.png
# Closing asks about the new list in a message box of its own, in front of the main window.
focus "$main"
key alt+F4
owned TAVIRO
key n
ended
echo "desktop_check: $wm with $frames frames: placement '$first' kept, owned windows in front"
