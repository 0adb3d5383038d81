#!/usr/bin/env bash
# The installer's run under Wine, inside scripts/test-win32.sh (which sets up the display and the
# Wine prefix): build-win32/TAVIRO-1.0-SETUP.EXE installed silently, a PCX picture opened through
# its association as Explorer opens it (wine start), its screenshot checked, and the uninstaller
# run silently, after which no file and no registry key of the program is left while the user's
# TAVIRO.INI is.
#   scripts/test-installer-win32.sh CHECKER PICTURES
set -euo pipefail
cd "$(dirname "$0")/.."
checker=$1 pictures=$2
build=$PWD/build-win32
drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Taviro"
fail() { echo "installer: FAIL: $*" >&2; exit 1; }
ok() { echo "installer: ok: $*"; }
# The registry's lines that name the program (the registry files of the prefix, as Wine keeps them).
traces() { wineserver -w; cat "$WINEPREFIX"/*.reg | tr -d '\r' | grep -i 'taviro' | sort || true; }
key_exists() { wine reg query "$1" >/dev/null 2>&1; }

# A program left from an earlier run would make the checks meaningless.
if [ -x "$folder/UNINSTALL.EXE" ]; then wine "$folder/UNINSTALL.EXE" /S >/dev/null 2>&1 || true; fi
wineserver -w
rm -rf "$folder"
before=$(traces)

wine "$build/TAVIRO-1.0-SETUP.EXE" /S >/dev/null 2>&1
wineserver -w
for file in TAVIRO.EXE taviro-convert.exe TAVIRO_E.HLP README.TXT UNINSTALL.EXE; do
  [ -f "$folder/$file" ] || fail "$file was not installed"
done
ok "the files are in Program Files\\Taviro"
shortcut=$(find "$drive" -path '*Start Menu/Programs/Taviro/Taviro.lnk' | head -1)
[ -n "$shortcut" ] || fail "no Start menu shortcut"
ok "Start menu shortcut ${shortcut#"$drive"/}"
key_exists 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Taviro' ||
  fail "not registered under Add/Remove Programs"
ok "registered under Add/Remove Programs"
command=$(wine reg query 'HKCR\Taviro.Picture\shell\open\command' /ve 2>/dev/null | tr -d '\r')
grep -qF '"C:\Program Files\Taviro\TAVIRO.EXE" "%1"' <<<"$command" ||
  fail "the open command does not quote the path: $command"
ok "the open command quotes \"%1\""
for extension in .pcx .img; do
  wine reg query "HKCR\\$extension" /ve 2>/dev/null | grep -q 'Taviro.Picture' ||
    fail "$extension is not associated (checked by default)"
done
for extension in .bmp .gif .jpg .jpeg; do
  if wine reg query "HKCR\\$extension" /ve 2>/dev/null | grep -q 'Taviro.Picture'; then
    fail "$extension was taken (unchecked by default)"
  fi
done
ok ".pcx and .img associated, .bmp, .gif, .jpg and .jpeg not"

# A green picture, 100x80, in a folder with blanks, opened as a double click in Explorer opens it.
mkdir -p "$drive/My Pictures"
convert "$pictures/small.bmp" "$drive/My Pictures/green field.pcx"
wine start "C:\\My Pictures\\green field.pcx" >/dev/null 2>&1 &
shot=$build/installed-association.png
shown=0
for _ in $(seq 60); do
  sleep 0.5
  import -window root "$shot" 2>/dev/null || continue
  # The whole picture on show: 100x80 pixels of its green.
  if "$checker" count "$shot" 0 0 1023 767 00C800 8000 >/dev/null 2>&1; then
    shown=1
    break
  fi
done
[ "$shown" = 1 ] || fail "the picture opened through its association is not on show ($shot)"
ok "wine start \"green field.pcx\" shows the picture ($shot)"
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

# The user's settings, which the uninstaller must leave.
printf '[OPTIONS]\r\nFITWINDOW=1\r\n' >"$drive/windows/TAVIRO.INI"
wine "$folder/UNINSTALL.EXE" /S >/dev/null 2>&1
wineserver -w
# The uninstaller runs from a copy of itself and removes the original when done.
for _ in $(seq 40); do [ -e "$folder" ] || break; sleep 0.25; done
[ ! -e "$folder" ] || fail "left in Program Files\\Taviro: $(ls "$folder")"
[ -z "$(find "$drive" -path '*Start Menu/Programs/Taviro*')" ] || fail "the Start menu entry is left"
ok "no file of the program is left"
after=$(traces)
[ "$before" = "$after" ] || fail "registry lines of the program are left:
$(comm -13 <(echo "$before") <(echo "$after"))"
for key in 'HKLM\Software\Taviro' 'HKCR\Taviro.Picture' \
  'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Taviro'; do
  if key_exists "$key"; then fail "$key is left"; fi
done
for extension in .pcx .img; do
  if wine reg query "HKCR\\$extension" /ve 2>/dev/null | grep -q 'Taviro.Picture'; then
    fail "$extension still opens with the program"
  fi
done
ok "no registry key of the program is left"
[ -f "$drive/windows/TAVIRO.INI" ] || fail "the uninstaller removed TAVIRO.INI"
rm -f "$drive/windows/TAVIRO.INI"
ok "TAVIRO.INI is left alone"
