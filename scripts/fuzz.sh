#!/usr/bin/env bash
# Runs every fuzz target for a longer time, all at once, each on a copy of
# its seed corpus, and fails when any of them finds something.
#
#   scripts/fuzz.sh SECONDS
#
# Environment: KX_FUZZ_BUILD_DIR (default build-fuzz) is where the targets
# are built; KX_FUZZ_OUT (default $KX_FUZZ_BUILD_DIR/fuzz-run) receives, per
# target, its log, its grown corpus and, for a finding, its input (artifacts/).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [[ $# -ne 1 || ! $1 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS" >&2
  exit 2
fi
seconds=$1
build=${KX_FUZZ_BUILD_DIR:-$here/build-fuzz}
out=${KX_FUZZ_OUT:-$build/fuzz-run}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKX_BUILD_UI=OFF -DKX_BUILD_BENCH=OFF >/dev/null
# Name, program and seed corpus of each target, one a line, as
# fuzz/CMakeLists.txt defines them.
list=$build/fuzz/targets.txt
if [[ ! -s $list ]]; then
  echo "$0: no fuzz targets in $list (are clang and libclang-rt-dev installed?)" >&2
  exit 1
fi
mapfile -t targets <"$list"
cmake --build "$build" --target kx_fuzz

# The sanitizer settings are run_fuzz_test.sh's; it says so when leaks
# cannot be looked for here.
source "$here/scripts/leak-check.sh"
kx_leaks_checkable || true
pids=()
for t in "${targets[@]}"; do
  read -r name program seeds <<<"$t"
  dir=$out/$name
  rm -rf "$dir/artifacts"
  mkdir -p "$dir/corpus"
  echo "$name: $seconds s, log in $dir/log"
  "$here/fuzz/run_fuzz_test.sh" "$program" "$seeds" "$seconds" "$dir/artifacts" "$dir/corpus" \
    >"$dir/log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!pids[@]}"; do
  name=${targets[$i]%% *}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name/log" | grep -o '[0-9]*$' || true)
    echo "$name: nothing found in ${runs:-?} runs"
  else
    # The run's own verdict: a finding and where its input is, or why the
    # run stopped without one.
    echo "$(tail -n 1 "$out/$name/log") (log: $out/$name/log)" >&2
    failed=1
  fi
done
exit "$failed"
