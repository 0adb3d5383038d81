#!/usr/bin/env bash
# The installed tree: exactly the programs, their links, the help file, the desktop entry, the
# icons, the MIME entry and the manual pages, each well formed.
set -euo pipefail
source "$(dirname "$0")/common.sh"

actual=$(tree_of "$root")
[ "$actual" = "$expected_tree" ] || fail "installed tree differs:
$(diff <(echo "$expected_tree") <(echo "$actual") || true)"
for program in taviro taviro-convert; do
  [ -x "$root/bin/$program" ] || fail "bin/$program does not lead to an executable"
done
cmp -s "$root/lib/taviro/TAVIRO_E.HLP" "$source/resources/TAVIRO_E.HLP" ||
  fail "the help file is not the program's"

# The desktop entry.
desktop=$root/share/applications/io.github.taviro.taviro.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate says: $out"
grep -qx 'Exec=taviro %f' "$desktop" || fail "Exec is not 'taviro %f'"
grep -qx 'Categories=Graphics;Viewer;' "$desktop" || fail "Categories"
grep -qx 'Icon=taviro' "$desktop" || fail "Icon"
mime=$(sed -n 's/^MimeType=//p' "$desktop")
for type in image/bmp image/vnd.zbrush.pcx image/gif image/jpeg image/x-gem; do
  [[ ";$mime" == *";$type;"* ]] || fail "MimeType lacks $type"
done

# The icons: PNG at their sizes; at 32 pixels exactly the pixels of the icon resource.
for size in 16 32 48; do
  png=$root/share/icons/hicolor/${size}x${size}/apps/taviro.png
  kind=$(file -b "$png")
  [[ "$kind" == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] || fail "$size: $kind"
done
differ=$(compare -metric AE "$source/resources/taviro.ico" \
  "$root/share/icons/hicolor/32x32/apps/taviro.png" null: 2>&1) || true
[ "$differ" = 0 ] || fail "the 32 pixel icon differs from taviro.ico in $differ pixels"

# The MIME entry, beside the system's database: GEM IMG and list files are told by content.
mkdir -p "$work/share/mime/packages"
cp "$root/share/mime/packages/taviro.xml" "$work/share/mime/packages/"
update-mime-database "$work/share/mime" 2>/dev/null || fail "update-mime-database"
head -c 512 /dev/zero > "$work/disk.img"
printf 'just text\n' > "$work/notes.txt"
cp "$source/samples/pictures/rings1.img" "$source/samples/pictures/rings4.img" \
  "$source/samples/samples.txt" "$work/"
while read -r file type; do
  got=$(XDG_DATA_DIRS=$work/share:/usr/share gio info -a standard::content-type "$work/$file" |
    sed -n 's/^ *standard::content-type: //p')
  [ "$got" = "$type" ] || fail "$file is $got, not $type"
done <<'LIST'
rings1.img image/x-gem
rings4.img image/x-gem
disk.img application/x-raw-disk-image
samples.txt application/x-taviro-list
notes.txt text/plain
LIST

# The manual pages render without a warning and say what they must.
for page in taviro taviro-convert; do
  text=$(MANWIDTH=80 man --warnings -l "$root/share/man/man1/$page.1.gz" 2>"$work/man.err") ||
    fail "man $page"
  [ ! -s "$work/man.err" ] || fail "man $page warns: $(cat "$work/man.err")"
  case $page in
    taviro) words=(SYNOPSIS --version ENVIRONMENT TAVIRO_DRIVER TAVIRO_DISPLAY_BITS
      XDG_CONFIG_HOME TAVIRO.INI ORTAGS "LIST FILES" '${TV_QX}') ;;
    taviro-convert) words=(SYNOPSIS "decode FILE OUT" --display-bits "EXIT STATUS" --help) ;;
  esac
  for word in "${words[@]}"; do
    [[ "$text" == *"$word"* ]] || fail "man $page does not mention $word"
  done
done
exit $failed
