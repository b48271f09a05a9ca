#!/usr/bin/env bash
# Sets up what is missing, builds everything with every compiler warning an
# error and runs every test: the logic and widget tests, the program in a real
# X window, the fuzz targets for a few seconds each, the packaging checks; the
# layout and clang-tidy checks of the sources (scripts/lint.sh); then the
# whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh"
jobs=${KX_JOBS:-$(nproc)}  # parallel builds and tests; default: every processor

build=${KX_BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKX_WERROR=ON
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
bash "$here/scripts/lint.sh" "$build"

if [[ ${KX_SKIP_SANITIZERS:-0} != 1 ]]; then
  asan=${KX_ASAN_BUILD_DIR:-$here/build-asan}
  cmake -S "$here" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKX_SANITIZE=ON -DKX_BUILD_BENCH=OFF \
    -DKX_WERROR=ON
  cmake --build "$asan" -j "$jobs"
  source "$here/scripts/leak-check.sh"
  export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
  kx_leaks_checkable || ASAN_OPTIONS+=:detect_leaks=0
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$asan" --output-on-failure -j "$jobs" -LE no-sanitizer
fi
echo "All tests passed."
