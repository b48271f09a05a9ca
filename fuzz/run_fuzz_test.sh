#!/usr/bin/env bash
# Runs one fuzz target for a bounded time on a temporary copy of its seed
# corpus (libFuzzer adds what it finds to the folder it is given, and the
# seeds stay as they are). Fails on any finding: a crash, a failed oracle, a
# leak, a timeout or running out of memory.
#
#   run_fuzz_test.sh TARGET CORPUS SECONDS [ARTIFACT_DIR]
set -euo pipefail
target=$1
corpus=$2
seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts=${4:-$work/artifacts}
mkdir -p "$work/corpus" "$artifacts"
cp -R "$corpus"/. "$work/corpus/"
# The target's own sanitizer settings: halt at the first finding, any leak
# included.
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$work/corpus"
