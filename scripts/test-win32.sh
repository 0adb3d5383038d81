#!/usr/bin/env bash
# Builds the Windows program and what ships of it (scripts/package-win32.sh), tries the installer
# under Wine (Debian's wine32) on Xvfb, and runs the end-to-end scripts of tests/e2e against
# build-win32/TAVIRO.EXE, one after the other, each through build-win32/taviro-script.exe.
#   scripts/test-win32.sh [NAME...]     only the named scripts (tests/e2e/NAME.tvs); "installer"
#                                       names the installer's run, "static_fit" the check of the
#                                       dialogs' texts in the system's fonts, "file_move" the
#                                       moves with and without MoveFileEx, "owned_windows" the
#                                       message box and the help window under a window manager
# Installs wine32 (with the i386 architecture), Xvfb and the native build's tools if missing
# (scripts/setup.sh wine run test).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/package-win32.sh build-win32

bash scripts/setup.sh wine

# The checks read screenshots with the native build's checker and make the pictures with its
# script.
bash scripts/setup.sh run test
if [ ! -f build/build.ninja ]; then cmake -S . -B build -G Ninja >/dev/null; fi
cmake --build build --target taviro_check_png >/dev/null
checker=$root/build/tests/e2e/taviro_check_png
pictures=$root/build-win32/e2e-pictures
bash tests/e2e/make_pictures.sh "$pictures" >/dev/null

# A display of its own, and a Wine prefix of its own that draws the classic frames itself
# (there is no window manager). Wine's menu builder stays off: the installer's shortcuts must
# not become menu entries of the machine's own desktop.
display=99
while [ -e /tmp/.X$display-lock ] || [ -e /tmp/.X11-unix/X$display ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export WINEPREFIX=$root/build-win32/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export DISPLAY=:$display
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$display ] && break; sleep 0.1; done
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1
fi
# The classic colour scheme and 16-pixel scroll bars, as the portable build draws them.
settings=$root/build-win32/wine-settings.reg
cat >"$settings" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
"Decorated"="N"

[HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics]
"ScrollWidth"="-240"
"ScrollHeight"="-240"

[HKEY_CURRENT_USER\Control Panel\Colors]
"Scrollbar"="192 192 192"
"Background"="0 128 128"
"ActiveTitle"="0 0 128"
"GradientActiveTitle"="0 0 128"
"InactiveTitle"="128 128 128"
"GradientInactiveTitle"="128 128 128"
"Menu"="192 192 192"
"Window"="255 255 255"
"WindowFrame"="0 0 0"
"MenuText"="0 0 0"
"WindowText"="0 0 0"
"TitleText"="255 255 255"
"ActiveBorder"="192 192 192"
"InactiveBorder"="192 192 192"
"AppWorkSpace"="128 128 128"
"Hilight"="0 0 128"
"HilightText"="255 255 255"
"ButtonFace"="192 192 192"
"ButtonShadow"="128 128 128"
"GrayText"="128 128 128"
"ButtonText"="0 0 0"
"InactiveTitleText"="192 192 192"
"ButtonHilight"="255 255 255"
"ButtonDkShadow"="0 0 0"
"ButtonLight"="192 192 192"
"InfoText"="0 0 0"
"InfoWindow"="255 255 225"
"MenuBar"="192 192 192"
"MenuHilight"="0 0 128"
REG
wine regedit /S "$(winepath -w "$settings")" >/dev/null 2>&1
wineserver -w

# What Wine does differently from Windows, left out of the scripts and checks (see
# tests/e2e/run_script.sh): "SCRIPT|LINE" for each line.
skips=(
  # Wine's StretchBlt takes HALFTONE as plain sampling (Windows averages the pixels each one
  # covers), so the fitted picture is not the averaged one.
  'fit_window|matches fit.png "$L" "$T" reference.png 0.5 2 0.001'
  'zoom_steps|matches z50.png $((L + 390)) $((T + 292)) ref50.png 2 8 0.05'
  # A program for Windows 95 and NT 4.0 has no hand cursor (IDC_HAND came with 2000): the
  # drag shows the four-headed arrow there.
  'zoom_wheel|grep -q "^cursor: hand" p1.txt'
  # Wine's classic Save As asks nothing when the chosen file exists but is read-only (Windows
  # asks whether to replace it under OFN_OVERWRITEPROMPT); the export then fails as there.
  'readonly_targets_refused|expect "Save As"/65535 contains "already exists."'
  'readonly_targets_refused|click "Save As"/6'
  # The runner's waits for an idle program between commands cost a few hundred milliseconds each
  # under Wine, more than the half second a one-second slide show leaves between a step and the
  # check: which entry shows at each moment is checked by the headless run (whose timers keep
  # the script's clock); here the show runs to the end of the list and stops there.
  'slide_show|expect "Taviro V1.0 - Slide Show"/class:TAVIRO_QX_SB contains "\t2 of 5\t"'
  'slide_show|expect "Taviro V1.0 - Slide Show"/class:TAVIRO_QX_SB contains "\t3 of 5\t"'
  'slide_show|expect "Taviro V1.0 - Slide Show (paused)"/class:TAVIRO_QX_SB contains "\t3 of 5\t"'
  'slide_show|expect "Taviro V1.0 - Slide Show"/class:TAVIRO_QX_SB contains "\t[40x40] (TrueColor)\t4 of 5\t"'
)
# Scripts left out whole.
skipped_scripts=(
  # A 256-colour display, which the portable build simulates (TAVIRO_DISPLAY_BITS=8): Wine
  # draws no palette pictures on an 8-bit X screen (the view stays black), and a 24-bit one has
  # no palette.
  fit_palette
  # The Recycle Bin gives no file back to a program (the undo of a delete says so), and Wine's
  # takes none on a Unix folder.
  file_ops_trash
  # FIFOs are a Unix file type: Windows has none, and what Wine makes of one is Wine's.
  fifo_argument
  fifo_next
  # A window wider than Wine's 1024-pixel screen, which the headless driver's larger one takes.
  pages_wide
)
TAVIRO_E2E_SKIP=$(printf '%s\n' "${skips[@]}")
export TAVIRO_E2E_SKIP

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  names=(installer static_fit file_move container_errors)
  for script in tests/e2e/*.tvs; do names+=("$(basename "$script" .tvs)"); done
  # Last: it runs the program under a window manager for a while.
  names+=(owned_windows)
  # The Win32 file writer with failing flushes and a full disk (exit 77: not possible here),
  # also with its rename made as on Windows 95 (MoveFile steps).
  for without_ex in 0 1; do
    status=0
    TAVIRO_TEST_MOVE_WITHOUT_EX=$without_ex bash tests/platform/kernel/faults/save_faults_wine.sh \
      "$root/build-win32/save-probe.exe" || status=$?
    [ $status = 0 ] || [ $status = 77 ] || { echo "test-win32: the file writer's faults failed"; exit 1; }
  done
fi

passed=0 failed=0 skipped=0 failures=()
start=$(date +%s)
for name in "${names[@]}"; do
  if [ "$name" = installer ]; then
    if bash scripts/test-installer-win32.sh "$checker" "$pictures" >build-win32/installer.log 2>&1; then
      passed=$((passed + 1))
      echo "test-win32: installer passed ($(grep -c '^installer: ok' build-win32/installer.log) checks)"
    else
      failed=$((failed + 1))
      failures+=(installer)
      echo "test-win32: installer FAILED (build-win32/installer.log)"
    fi
    continue
  fi
  if [ "$name" = static_fit ]; then
    # The dialogs' static texts in the system's fonts (tests/win32/static_fit_main.cpp).
    if wine build-win32/taviro-static-fit.exe >build-win32/static-fit.log 2>&1; then
      passed=$((passed + 1))
      echo "test-win32: static_fit passed ($(tail -n 1 build-win32/static-fit.log | tr -d '\r'))"
    else
      failed=$((failed + 1))
      failures+=(static_fit)
      echo "test-win32: static_fit FAILED (build-win32/static-fit.log)"
    fi
    continue
  fi
  if [ "$name" = file_move ]; then
    # The moves as on Windows NT and as on Windows 95 (tests/win32/file_move_wine.sh).
    if bash tests/win32/file_move_wine.sh build-win32/move-probe.exe >build-win32/file-move.log 2>&1; then
      passed=$((passed + 1))
      echo "test-win32: file_move passed ($(grep -c '0 failed' build-win32/file-move.log) routes)"
    else
      failed=$((failed + 1))
      failures+=(file_move)
      echo "test-win32: file_move FAILED (build-win32/file-move.log)"
    fi
    continue
  fi
  if [ "$name" = container_errors ]; then
    # The containers' errors as the programs are linked (tests/win32/container_errors_wine.sh).
    if bash tests/win32/container_errors_wine.sh build-win32/container-errors-probe.exe \
      >build-win32/container-errors.log 2>&1; then
      passed=$((passed + 1))
      echo "test-win32: container_errors passed ($(grep -c ': ok ' build-win32/container-errors.log) cases)"
    else
      failed=$((failed + 1))
      failures+=(container_errors)
      echo "test-win32: container_errors FAILED (build-win32/container-errors.log)"
    fi
    continue
  fi
  if [ "$name" = owned_windows ]; then
    # Real clicks and keys under icewm (tests/win32/owned_windows_wine.sh), twice before it fails.
    ok=0
    for attempt in 1 2; do
      if bash tests/win32/owned_windows_wine.sh build-win32/TAVIRO.EXE "$pictures" build-win32 \
        >build-win32/owned-windows.log 2>&1; then
        ok=1
        break
      fi
      [ "$attempt" = 1 ] && cp build-win32/owned-windows.log build-win32/owned-windows.first.log
    done
    if [ "$ok" = 1 ]; then
      passed=$((passed + 1))
      echo "test-win32: owned_windows passed"
    else
      failed=$((failed + 1))
      failures+=(owned_windows)
      echo "test-win32: owned_windows FAILED twice (build-win32/owned-windows.log)"
    fi
    continue
  fi
  if [[ " ${skipped_scripts[*]} " == *" $name "* ]]; then
    skipped=$((skipped + 1))
    echo "test-win32: $name skipped"
    continue
  fi
  # A script runs a second time before it fails, as the desktop tests do: on a busy machine
  # a key or a focus change can get lost between the runner, Wine and the X server.
  log=build-win32/e2e-$name.log
  ok=0
  for attempt in 1 2; do
    if TAVIRO_E2E_WINE=1 bash tests/e2e/run_script.sh "$root/build-win32/TAVIRO.EXE" "$checker" \
      "$pictures" "$root/tests/e2e/$name.tvs" >"$log" 2>&1; then
      ok=1
      break
    fi
    [ "$attempt" = 1 ] && cp "$log" "build-win32/e2e-$name.first.log"
  done
  if [ "$ok" = 1 ]; then
    passed=$((passed + 1))
    if [ "$attempt" = 1 ]; then
      echo "test-win32: $name passed"
    else
      echo "test-win32: $name passed the second time (build-win32/e2e-$name.first.log)"
    fi
  else
    failed=$((failed + 1))
    failures+=("$name")
    echo "test-win32: $name FAILED twice ($log)"
  fi
done
echo "test-win32: $(( $(date +%s) - start )) s"
[ $failed -eq 0 ] || echo "test-win32: failed: ${failures[*]}"
echo "$passed passed, $failed failed, $skipped skipped"
[ $failed -eq 0 ]
