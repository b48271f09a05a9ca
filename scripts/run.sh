#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it in the current
# working directory (where it reads and writes settings.kx).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh"
build=${KX_BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKX_BUILD_TESTS=OFF -DKX_BUILD_BENCH=OFF
cmake --build "$build" --target kxzuzizuv95 ${KX_JOBS:+-j "$KX_JOBS"}
exec "$build/app/kxzuzizuv95"
