#!/usr/bin/env bash
# Builds the Debian package from debian/ with dpkg-buildpackage: scripts/package.sh writes
# build/taviro_VERSION_amd64.deb. The build runs in a copy of the source tree made from git's
# files (build-package/taviro-VERSION/), since dpkg-buildpackage writes into the tree and
# puts the package beside it. Install it with: apt-get install ./build/taviro_VERSION_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run package
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
rm -rf build-package
tree=build-package/taviro-$version
mkdir -p "$tree"
# The files git knows (committed or not, and new ones it does not ignore) that are there;
# outside a git checkout, everything but the build trees.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -xf - -C "$tree"
else
  tar --exclude='./build*' --exclude='./obj-*' -cf - . | tar -xf - -C "$tree"
fi
(cd "$tree" && dpkg-buildpackage -us -uc -b -j"$(nproc)") >build-package/build.log 2>&1 ||
  {
    tail -40 build-package/build.log >&2
    echo "package: dpkg-buildpackage failed, see build-package/build.log" >&2
    exit 1
  }
mkdir -p build
deb=taviro_${version}_${arch}.deb
mv "build-package/$deb" "build/$deb"
echo "package: build/$deb"
