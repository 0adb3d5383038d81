# Sourced by the install_*.sh checks: BUILD SOURCE VERSION are their arguments. Installs the
# build tree into a fresh temporary DESTDIR under the prefix /opt/taviro; $root is that prefix
# inside it, $work the temporary directory (removed at exit).
build=$1 source=$2 version=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/taviro-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
DESTDIR=$work/dest cmake --install "$build" --prefix /opt/taviro >/dev/null
root=$work/dest/opt/taviro
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# Every file and link below DIR, one a line, sorted, links as "NAME -> TARGET".
tree_of() {
  (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort | while read -r f; do
    if [ -L "$f" ]; then echo "$f -> $(readlink "$f")"; else echo "$f"; fi
  done)
}

# What an install holds below its prefix.
expected_tree='bin/taviro -> ../lib/taviro/taviro
bin/taviro-convert -> ../lib/taviro/taviro-convert
lib/taviro/TAVIRO_E.HLP
lib/taviro/taviro
lib/taviro/taviro-convert
share/applications/taviro.desktop
share/icons/hicolor/16x16/apps/taviro.png
share/icons/hicolor/32x32/apps/taviro.png
share/icons/hicolor/48x48/apps/taviro.png
share/man/man1/taviro-convert.1.gz
share/man/man1/taviro.1.gz
share/mime/packages/taviro.xml'
