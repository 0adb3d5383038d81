#!/usr/bin/env bash
# Installs what is missing, checks the layers' includes and the formatting, builds, and runs
# every test: first the plain build, then the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, the tests of the background picture reads built with
# ThreadSanitizer, and the Windows program built against the system's own headers with its
# end-to-end scripts under Wine (scripts/test-win32.sh), the Debian package built, checked,
# installed and removed (scripts/test-package.sh), then every fuzz target for a short while
# (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# The cross-checks decode with the Pillow of Debian's python3-pil: Debian's own interpreter comes
# first, whatever other Python the machine puts on PATH.
export PATH=/usr/bin:$PATH
bash scripts/setup.sh
# Includes that break the layers, and sources that do not match .clang-format, fail the run
# before anything is built.
bash scripts/check_layers.sh
bash scripts/check_format.sh

bash scripts/build.sh build -DTAVIRO_TESTS=ON
bash scripts/build.sh build-sanitize -DTAVIRO_SANITIZE=ON -DTAVIRO_TESTS=ON
if [ ! -f build-tsan/build.ninja ]; then
  cmake -S . -B build-tsan -G Ninja -DTAVIRO_TSAN=ON -DTAVIRO_TESTS=ON >/dev/null
fi
cmake --build build-tsan -j "$(nproc)" --target shell_preload_test reduce_concurrent_load_test \
  kernel_threads_test
# The 32-bit Windows build, against the system's own headers with mingw-w64: the check that the
# program is Win32 code (scripts/test-win32.sh, below, runs the end-to-end scripts on it).
bash scripts/build-win32.sh build-win32

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1
status=0
ctest --test-dir build --no-tests=error --output-on-failure -j "$(nproc)" || status=1
ctest --test-dir build-sanitize --no-tests=error --output-on-failure -j "$(nproc)" || status=1
TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/shell/shell_preload_test --gtest_brief=1 || status=1
TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/platform/kernel/kernel_threads_test --gtest_brief=1 ||
  status=1
TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/reduce/reduce_concurrent_load_test --gtest_brief=1 ||
  status=1
# The end-to-end scripts against the Windows program under Wine (about 4 minutes on two cores).
bash scripts/test-win32.sh || status=1
# The Debian package from debian/: lintian, AppStream, its autopkgtest on the installed package,
# and its removal (about a minute on two cores).
bash scripts/test-package.sh || status=1

# Every fuzz target for half a minute over its corpus (as many at a time as there are cores),
# so that a regression the corpus reaches fails here too. TAVIRO_FUZZ_SECONDS=0 leaves it out.
fuzz_seconds=${TAVIRO_FUZZ_SECONDS:-30}
if [ "$fuzz_seconds" -gt 0 ]; then
  FUZZ_RESULTS=build-fuzz/RESULTS.md bash scripts/fuzz.sh "$fuzz_seconds" || status=1
fi
exit $status
