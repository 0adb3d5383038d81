#!/usr/bin/env bash
# The Debian package CPack makes from the build tree: its name, its files (the installed tree
# under /usr) and its dependencies, the runtime libraries found by dpkg-shlibdeps and the fonts.
set -euo pipefail
source "$(dirname "$0")/common.sh"

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; exit 1; }
deb=$work/package/taviro_${version}_amd64.deb
[ -f "$deb" ] || { fail "no $(basename "$deb"): $(ls "$work/package")"; exit 1; }

[ "$(dpkg-deb -f "$deb" Package)" = taviro ] || fail "Package"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version"
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "Architecture"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libstdc++6 libsdl2-2.0-0 libjpeg62-turbo libpng16-16 libfreetype6 \
  libfontconfig1 fonts-liberation2; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

# dpkg-deb -c: mode owner size date time name [-> target]
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); line = $6;
  if ($7 == "->") line = line " -> " $8; print line }' <<<"$listing" | LC_ALL=C sort)
[ "$files" = "$expected_tree" ] || fail "the package holds:
$(diff <(echo "$expected_tree") <(echo "$files") || true)"
bad=$(awk '$2 != "root/root" { print $6 }' <<<"$listing")
[ -z "$bad" ] || fail "not owned by root: $bad"
for program in taviro taviro-convert; do
  grep -Eq "^-rwxr-xr-x .* \./usr/lib/taviro/$program$" <<<"$listing" ||
    fail "lib/taviro/$program is not an executable of mode 755"
done
exit $failed
