#!/usr/bin/env bash
# Builds the 32-bit Windows program with Debian's mingw-w64 (i686):
#   build-win32/TAVIRO.EXE, build-win32/taviro-convert.exe and the help file beside them.
# libjpeg, zlib, libpng, libtiff and libwebp come from Debian's source packages, built static
# with the same toolchain into build-win32/deps/prefix once and reused after that.
#   scripts/build-win32.sh [BUILD_DIR] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh win32

build=${1:-build-win32}
[ $# -gt 0 ] && shift
mkdir -p "$build"
build=$(cd "$build" && pwd)
deps=$build/deps
prefix=$deps/prefix
toolchain=$root/cmake/toolchain-i686-w64-mingw32.cmake
host=i686-w64-mingw32
jobs=${TAVIRO_JOBS:-$(nproc)}

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

# apt-get source needs the deb-src lists; they are added beside the binary ones once.
enable_source_lists() {
  if apt-cache showsrc libjpeg-turbo 2>/dev/null | grep -q '^Package:'; then return; fi
  local list=/etc/apt/sources.list.d/debian.sources
  if [ -f "$list" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$list" | "${sudo[@]}" tee /etc/apt/sources.list.d/taviro-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${sudo[@]}" tee /etc/apt/sources.list.d/taviro-src.list >/dev/null
  fi
  "${sudo[@]}" apt-get update -qq >/dev/null
}

# Unpacks Debian's source package $1 into $deps/src and prints its directory. A version the
# mirror no longer serves is skipped for the next one it lists.
fetch_source() {
  local package=$1 dir
  mkdir -p "$deps/src"
  dir=$(find "$deps/src" -maxdepth 1 -type d -name "$package-*" | head -n 1)
  if [ -z "$dir" ]; then
    enable_source_lists
    (
      cd "$deps/src"
      apt-get source -qq "$package" >/dev/null 2>&1 ||
        for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p'); do
          apt-get source -qq "$package=$version" >/dev/null 2>&1 && break
        done
    )
    dir=$(find "$deps/src" -maxdepth 1 -type d -name "$package-*" | head -n 1)
    [ -n "$dir" ] || { echo "build-win32: cannot fetch the source of $package" >&2; exit 1; }
  fi
  echo "$dir"
}

dependency_cmake() {
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "${@:3}" >"$2.log" 2>&1 ||
    { cat "$2.log" >&2; exit 1; }
  cmake --build "$2" -j "$jobs" >>"$2.log" 2>&1 && cmake --install "$2" >>"$2.log" 2>&1 ||
    { cat "$2.log" >&2; exit 1; }
}

mkdir -p "$prefix/lib" "$prefix/include"

# With the C run-time's own stdio (msvcrt.dll): its one sscanf (of JPEGMEM) would otherwise
# bring mingw-w64's scanf and number parsing, i686 code with cmov. A library built before that
# is built again.
jpeg_flags="-march=i586 -D__USE_MINGW_ANSI_STDIO=0"
if [ ! -f "$prefix/lib/libjpeg.a" ] ||
  ! grep -qxF "CMAKE_C_FLAGS:STRING=$jpeg_flags" "$deps/build-jpeg/CMakeCache.txt" 2>/dev/null; then
  echo "build-win32: building libjpeg" >&2
  src=$(fetch_source libjpeg-turbo)
  rm -rf "$deps/build-jpeg"
  # Without SIMD: no assembler is needed, and the program reads small pictures.
  dependency_cmake "$src" "$deps/build-jpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DCMAKE_C_FLAGS="$jpeg_flags" \
    -DCMAKE_INSTALL_LIBDIR="$prefix/lib"
fi

if [ ! -f "$prefix/lib/libz.a" ]; then
  echo "build-win32: building zlib" >&2
  src=$(fetch_source zlib)
  out=$deps/build-zlib
  mkdir -p "$out"
  objects=()
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    $host-gcc-win32 -O2 -march=i586 -c "$src/$c.c" -o "$out/$c.o"
    objects+=("$out/$c.o")
  done
  $host-ar rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
fi

if [ ! -f "$prefix/lib/libpng16.a" ]; then
  echo "build-win32: building libpng" >&2
  src=$(fetch_source libpng1.6)
  dependency_cmake "$src" "$deps/build-png" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -Dld-version-script=OFF
fi

if [ ! -f "$prefix/lib/libtiff.a" ]; then
  echo "build-win32: building libtiff" >&2
  src=$(fetch_source tiff)
  # Only the codecs the reader offers: Deflate through zlib, JPEG through libjpeg, and the
  # library's own (PackBits, LZW, CCITT). Its C run-time I/O, not its Win32 one, which needs
  # GetFileSizeEx (Windows 2000) and CreateFileW.
  dependency_cmake "$src" "$deps/build-tiff" -DBUILD_SHARED_LIBS=OFF -Dwin32-io=OFF -Dtiff-tools=OFF \
    -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dcxx=OFF -Djbig=OFF -Dlerc=OFF \
    -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF -Dlibdeflate=OFF -Dpixarlog=OFF -Djpeg12=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DJPEG_LIBRARY="$prefix/lib/libjpeg.a" -DJPEG_INCLUDE_DIR="$prefix/include" \
    -DCMAKE_INSTALL_LIBDIR="$prefix/lib"
fi

# Without SIMD, like libjpeg: its SSE2 and SSE4.1 files (picked at run time by cpuid) are built
# for later processors than a Pentium and hold cmov. A library built with them earlier is built
# again.
if [ ! -f "$prefix/lib/libwebpdemux.a" ] ||
  ! grep -q '^WEBP_ENABLE_SIMD:BOOL=OFF' "$deps/build-webp/CMakeCache.txt" 2>/dev/null; then
  echo "build-win32: building libwebp" >&2
  src=$(fetch_source libwebp)
  rm -rf "$deps/build-webp"
  dependency_cmake "$src" "$deps/build-webp" -DBUILD_SHARED_LIBS=OFF -DWEBP_ENABLE_SIMD=OFF \
    -DWEBP_BUILD_ANIM_UTILS=OFF \
    -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF \
    -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
    -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_USE_THREAD=OFF \
    -DCMAKE_INSTALL_LIBDIR="$prefix/lib"
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$prefix" \
  -DTAVIRO_TESTS=OFF "$@" >/dev/null
cmake --build "$build" -j "$jobs"

# Pentium code: no cmov (a Pentium Pro's instruction) in the objects of the programs and of the
# libraries built here. (The prebuilt C and C++ run-times of mingw-w64 are i686 code; what they
# hold is counted, not refused.)
# (grep -c, not grep -q: under pipefail the objdump that grep -q leaves early fails the test.)
with_cmov=()
while IFS= read -r -d '' object; do
  count=$($host-objdump -d "$object" 2>/dev/null | grep -c $'\tcmov' || true)
  if [ "$count" -gt 0 ]; then with_cmov+=("$object ($count)"); fi
done < <(find "$build" -path "$deps" -prune -o -name '*.obj' -print0; find "$prefix/lib" -name '*.a' -print0)
if [ ${#with_cmov[@]} -gt 0 ]; then
  echo "build-win32: cmov in ${with_cmov[*]}" >&2
  exit 1
fi
# The throw helpers' member (and the i686 string code it brings) must stay out: a helper the
# programs call that packaging/win32/container_errors.cpp does not take brings it back.
for map in "$build/taviro.map" "$build/taviro-convert.map"; do
  if grep -q '^[^ ].*libstdc++\.a(functexcept\.o)' "$map"; then
    echo "build-win32: $(basename "$map" .map) links libstdc++'s functexcept.o:" \
      "$(grep -A1 '^[^ ].*libstdc++\.a(functexcept\.o)' "$map" | tail -n 1 | sed 's/^ *//')" >&2
    exit 1
  fi
done

# What is left, by the run-time's archive member that brought it (docs/win32-runtime-cmov.md).
/usr/bin/python3 scripts/cmov-members-win32.py $host-objdump "$build/TAVIRO.EXE" "$build/taviro.map" \
  >"$build/TAVIRO.cmov.txt"
echo "build-win32: no cmov in the program's objects and libraries;" \
  "$(tail -n 1 "$build/TAVIRO.cmov.txt" | awk '{print $1}') in TAVIRO.EXE's run-time" \
  "(by member: $build/TAVIRO.cmov.txt)"

# Every import must exist on Windows 95 and NT 4.0 (tests/win32/imports_95_nt4.txt).
bash scripts/check-imports-win32.sh tests/win32/imports_95_nt4.txt "$build/TAVIRO.EXE" \
  "$build/taviro-convert.exe"
