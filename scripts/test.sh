#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test: the logic
# and widget tests, the program in a real X window, the fuzz targets for a few
# seconds each, the packaging checks; then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh"
jobs=$(nproc)

build=${KX_BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

if [[ ${KX_SKIP_SANITIZERS:-0} != 1 ]]; then
  asan=${KX_ASAN_BUILD_DIR:-$here/build-asan}
  cmake -S "$here" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKX_SANITIZE=ON -DKX_BUILD_BENCH=OFF
  cmake --build "$asan" -j "$jobs"
  source "$here/scripts/leak-check.sh"
  export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
  kx_leaks_checkable || ASAN_OPTIONS+=:detect_leaks=0
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$asan" --output-on-failure -j "$jobs" -LE no-sanitizer
fi
echo "All tests passed."
