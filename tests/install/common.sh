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

# What an install holds below its prefix (the Debian package's files under /usr are these too).
expected_tree=$(cat "$(dirname "${BASH_SOURCE[0]}")/expected_tree.txt")
