#!/usr/bin/env bash
# The program's windows under a window manager, moved with real X clicks and keys (xdotool), not
# the script runner: the message box "Reached end of list!" stays above the main window and keeps
# the keys after a click on the main window's caption, and F1 brings the help window back in front
# of the main window after such a click put it behind. Wine hands the windows to icewm for this
# run (Managed, Decorated) and gives them back to its own frames after it. DISPLAY and WINEPREFIX
# are the caller's (scripts/test-win32.sh). Screenshots of the two moments go into SHOTS.
#   tests/win32/owned_windows_wine.sh TAVIRO.EXE PICTURES SHOTS
set -u
taviro=$1 pictures=$2 shots=$3
work=$(mktemp -d)
failures=0
fail() {
  echo "FAIL: $* ($(state))"
  failures=$((failures + 1))
}
managed() {  # managed Y|N
  printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n"Managed"="%s"\n"Decorated"="%s"\n' \
    "$1" "$1" >"$work/managed.reg"
  wine regedit /S "$(winepath -w "$work/managed.reg")" >/dev/null 2>&1
}
program=
wm=
cleanup() {
  # The program may still show a box: the prefix's processes are ended with it.
  [ -n "$program" ] && kill "$program" 2>/dev/null
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  managed N
  wineserver -w 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Waits until the command succeeds (up to 10 s); false after that.
until_true() {
  for _ in $(seq 100); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
window() { xdotool search --name "^$1\$" 2>/dev/null | head -n 1; }
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
# The top-level X window that holds window $1: the window manager's frame around it.
toplevel() {
  local window parent
  # (xwininfo without a window waits for a click on one.)
  [ -n "$1" ] && [ "$(($1))" != 0 ] || return 1
  window=$(printf '0x%x' "$1")
  for _ in $(seq 10); do
    parent=$(xwininfo -id "$window" -tree | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    [ -z "$parent" ] && return 1
    [ "$parent" = "$root" ] && { echo "$window"; return 0; }
    window=$parent
  done
  return 1
}
# The top-level windows in the X server's stacking order, top first (as xwininfo lists them).
stacking() { xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | tr '\n' ' '; }
active() { printf '%d' "$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//')"; }
# Whether window $1 lies above window $2 (the window manager's own stacking list lags behind the
# frames it raises, so the frames are compared).
above() {
  local upper lower order=() i at_upper=-1 at_lower=-1
  upper=$(toplevel "$1") && lower=$(toplevel "$2") || return 1
  read -r -a order <<<"$(stacking)"
  for i in "${!order[@]}"; do
    [ "${order[i]}" = "$upper" ] && at_upper=$i
    [ "${order[i]}" = "$lower" ] && at_lower=$i
  done
  [ "$at_upper" -ge 0 ] && [ "$at_lower" -ge 0 ] && [ "$at_upper" -lt "$at_lower" ]
}
is_active() { [ "$(active)" = "$1" ]; }
# The stacking and the active window, for a failure's message.
state() {
  echo "main $(toplevel "${main:-0}" 2>/dev/null), box $(toplevel "${box:-0}" 2>/dev/null)," \
    "help $(toplevel "${help:-0}" 2>/dev/null), active $(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')"
}
exists() { [ -n "$(window "$1")" ]; }
gone() { [ -z "$(window "$1")" ]; }
# A left click on the middle of the window manager's title bar over window $1.
click_caption() {
  local x y w
  eval "$(xdotool getwindowgeometry --shell "$1")"
  x=$((X + WIDTH / 2)) y=$((Y - 8))
  xdotool mousemove "$x" "$y" click 1
}

# A click on the main window's view until the window manager names it active (a click that
# comes while Wine is still mapping the window can get lost).
focus_main() {
  local X Y WIDTH HEIGHT
  for _ in 1 2 3 4 5; do
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
    for _ in $(seq 20); do
      is_active "$main" && return 0
      sleep 0.1
    done
  done
  return 1
}

icewm >"$work/icewm.log" 2>&1 &
wm=$!
until_true xprop -root _NET_SUPPORTING_WM_CHECK || { echo "owned_windows: no window manager"; exit 1; }
managed Y
wineserver -w

cp "$pictures/blue.bmp" "$pictures/small.bmp" "$work/"
config=${WINEPREFIX:-$HOME/.wine}/drive_c/windows
# The main window large enough that the help window (120,60 to 620,440) lies clear of its title.
printf '[WINDOW]\r\nX=0\r\nY=0\r\nW=760\r\nH=560\r\n' >"$config/TAVIRO.INI"
wine "$taviro" "$(winepath -w "$work/blue.bmp")" "$(winepath -w "$work/small.bmp")" \
  >"$work/taviro.log" 2>&1 &
program=$!
until_true exists "Taviro V1.0" || { echo "owned_windows: the program did not start"; exit 1; }
main=$(window "Taviro V1.0")
focus_main || fail "the main window did not take the focus"

# The last picture, then Next: the message box.
xdotool key ctrl+l
sleep 0.5
xdotool key ctrl+w
until_true exists TAVIRO || fail "no message box"
box=$(window TAVIRO)
if [ -n "$box" ]; then
  until_true is_active "$box" || fail "the message box is not active"
  click_caption "$main"
  sleep 1
  above "$box" "$main" || fail "a click on the main window's title put the message box behind it"
  is_active "$box" || fail "a click on the main window's title took the focus from the box"
  import -window root "$shots/owned-box.png" 2>/dev/null
  xdotool key Return
  until_true gone TAVIRO || fail "Enter did not reach the message box"
fi

# Wine under icewm leaves no window active when the box goes (without a window manager the
# focus goes back to the main window, as on Windows): a click on the view gives it back.
focus_main || fail "the main window did not take the focus again"

# F1, a click on the main window's title, F1 again.
xdotool key F1
until_true exists "Taviro Help" || fail "F1 showed no help window"
help=$(window "Taviro Help")
if [ -n "$help" ]; then
  until_true is_active "$help" || fail "the help window is not active"
  click_caption "$main"
  until_true above "$main" "$help" || fail "a click on the main window's title left it behind the help"
  until_true is_active "$main" || fail "the click did not make the main window active"
  xdotool key F1
  until_true above "$help" "$main" || fail "the second F1 left the help window behind"
  import -window root "$shots/owned-help.png" 2>/dev/null
  # The keys go to the help window: Escape closes it. (icewm does not always name it the
  # active window when Wine activates it, so the key is the test of the focus here.)
  xdotool key Escape
  until_true gone "Taviro Help" || fail "the second F1 did not give the help window the keys"
fi
echo "owned_windows: $failures failures"
[ "$failures" = 0 ]
