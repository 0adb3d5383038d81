#!/usr/bin/env bash
# The Debian package as a user meets it: built by scripts/package.sh (dpkg-buildpackage),
# lintian clean, its files and dependencies, its AppStream metadata with the desktop entry,
# the scalable icon and the manual pages; then installed, its autopkgtest run against the
# installed programs, and removed again without leaving a file behind. Needs root or sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run package
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
bash scripts/package.sh
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
deb=build/taviro_${version}_$arch.deb
work=$(mktemp -d "${TMPDIR:-/tmp}/taviro-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# lintian: no error and no warning (what is left is overridden in debian/, with the reason).
lintian --pedantic -I --fail-on error,warning "$deb" >"$work/lintian" 2>&1 ||
  fail "lintian: $(cat "$work/lintian")"
grep -v 'running with root privileges' "$work/lintian" >&2 || true

# The control fields; the dependencies are the runtime libraries dpkg-shlibdeps found and
# the fonts the viewer asks fontconfig for.
[ "$(dpkg-deb -f "$deb" Package)" = taviro ] || fail "Package"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "Architecture"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libstdc++6 libsdl2-2.0-0 libjpeg62-turbo libpng16-16 libtiff6 libwebp7 \
  libwebpdemux2 libx11-6 libfreetype6 libfontconfig1 fonts-liberation2; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

# The files: the installed tree of cmake --install under /usr, the documents and the overrides. dpkg-deb -c:
# mode owner size date time name [-> target]
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); line = $6;
  if ($7 == "->") line = line " -> " $8; print line }' <<<"$listing" | LC_ALL=C sort)
expected=$( (cat tests/install/expected_tree.txt
  printf 'share/doc/taviro/%s\n' THIRD-PARTY.gz changelog.gz copyright
  echo share/lintian/overrides/taviro) | LC_ALL=C sort)
[ "$files" = "$expected" ] || fail "the package holds:
$(diff <(echo "$expected") <(echo "$files") || true)"
bad=$(awk '$2 != "root/root" { print $6 }' <<<"$listing")
[ -z "$bad" ] || fail "not owned by root: $bad"
for program in taviro taviro-convert; do
  grep -Eq "^-rwxr-xr-x .* \./usr/lib/taviro/$program$" <<<"$listing" ||
    fail "lib/taviro/$program is not an executable of mode 755"
done

# The unpacked package: AppStream metadata valid and joined to its desktop entry, the release
# the package's version, the SVG icon drawn at the theme's sizes, the manual pages clean.
tree=$work/tree
dpkg-deb -x "$deb" "$tree"
appstreamcli validate-tree --no-net --pedantic "$tree" >"$work/appstream" 2>&1 ||
  fail "appstreamcli validate-tree: $(cat "$work/appstream")"
metainfo=$(ls "$tree"/usr/share/metainfo/*.metainfo.xml)
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
for size in 16 48 256; do
  rsvg-convert -w "$size" -h "$size" "$tree/usr/share/icons/hicolor/scalable/apps/taviro.svg" \
    -o "$work/icon.png" || fail "rsvg-convert at $size"
  kind=$(file -b "$work/icon.png")
  [[ "$kind" == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] || fail "svg at $size: $kind"
done
for page in "$tree"/usr/share/man/man1/*.1.gz; do
  zcat "$page" >"$work/page.1"
  mandoc -Tlint -W warning "$work/page.1" >"$work/mandoc" 2>&1 ||
    fail "mandoc -Tlint $(basename "$page"): $(cat "$work/mandoc")"
done

# Installed, tested and removed: afterwards /usr and /etc hold what they held before, but for
# the caches the system's triggers rebuild, which must no longer name the package's files.
if dpkg-query -W -f='${Status}' taviro 2>/dev/null | grep -q 'install ok installed'; then
  echo "test-package: taviro is installed already; not installing and removing it" >&2
  exit $failed
fi
snapshot() {
  find /usr /etc -xdev ! -type d ! -name mimeinfo.cache ! -name icon-theme.cache \
    ! -path '/usr/share/mime/*' ! -path '/etc/ld.so.cache' 2>/dev/null | LC_ALL=C sort
}
snapshot >"$work/before"
export DEBIAN_FRONTEND=noninteractive
if "${sudo[@]}" apt-get install -y -qq --no-install-recommends "./$deb" >"$work/apt" 2>&1; then
  [ "$(readlink -f /usr/bin/taviro)" = /usr/lib/taviro/taviro ] || fail "/usr/bin/taviro"
  # The desktop database's trigger made the entry the system's choice for GEM IMG pictures.
  grep -qx 'image/x-gem=io.github.taviro.taviro.desktop;' /usr/share/applications/mimeinfo.cache ||
    fail "the desktop database does not open GEM IMG pictures with the viewer"
  bash debian/tests/open-picture || fail "the autopkgtest open-picture"
  "${sudo[@]}" apt-get purge -y -qq taviro >"$work/apt" 2>&1 ||
    fail "apt-get purge: $(cat "$work/apt")"
else
  fail "apt-get install: $(cat "$work/apt")"
fi
snapshot >"$work/after"
! dpkg-query -W taviro >/dev/null 2>&1 || fail "dpkg still knows taviro after the purge"
left=$(comm -13 "$work/before" "$work/after")
[ -z "$left" ] || fail "left behind after removal: $left"
lost=$(comm -23 "$work/before" "$work/after")
[ -z "$lost" ] || fail "gone after install and removal: $lost"
named=$(grep -ls 'taviro' /usr/share/applications/mimeinfo.cache /etc/mailcap \
  /usr/share/mime/packages/* /usr/share/mime/image/x-gem.xml 2>/dev/null || true)
[ -z "$named" ] || fail "still naming the package after removal: $named"
[ "$failed" = 0 ] && echo "test-package: passed"
exit $failed
