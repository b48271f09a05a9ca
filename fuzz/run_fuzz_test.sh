#!/usr/bin/env bash
# Runs one fuzz target for a bounded time on a copy of its seed corpus
# (libFuzzer adds what it finds to the folder it is given, and the seeds stay
# as they are). Fails on any finding: a crash, a failed oracle, a leak, a
# timeout or running out of memory; the finding's input is kept in
# ARTIFACT_DIR. A run that stops for another reason (the target does not
# start, LeakSanitizer cannot run) fails too, saying so, and keeps nothing:
# libFuzzer writes out the input it is on when the process dies, an empty one
# when it is on none, and that is no finding. The last line says which.
#
#   run_fuzz_test.sh TARGET SEEDS SECONDS [ARTIFACT_DIR [CORPUS_DIR]]
#
# CORPUS_DIR, when given, keeps the grown corpus (scripts/fuzz.sh); else it
# is a temporary folder.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/scripts/leak-check.sh"
target=$1
seeds=$2
seconds=$3
name=$(basename "$target")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
corpus=${5:-$work/corpus}
mkdir -p "$corpus" "$work/artifacts"
cp -R "$seeds"/. "$corpus/"
# The target's own sanitizer settings: halt at the first finding, any leak
# included where leaks can be looked for.
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
kx_leaks_checkable || ASAN_OPTIONS+=:detect_leaks=0
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
status=0
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$corpus" 2>&1 |
  tee "$work/log" || status=${PIPESTATUS[0]}
if ((status == 0)); then
  echo "$name: nothing found"
  exit 0
fi
if grep -q "LeakSanitizer has encountered a fatal error" "$work/log"; then
  echo "$name: the run aborted, no finding: LeakSanitizer could not run here" \
    "(under ptrace or emulation?); nothing kept" >&2
  exit 1
fi
found=("$work"/artifacts/*)
if [[ ! -e ${found[0]} ]]; then
  echo "$name: the run failed (exit status $status) with no finding; nothing kept" >&2
  exit 1
fi
if [[ -n ${4:-} ]]; then
  mkdir -p "$4"
  cp "${found[@]}" "$4/"
  echo "$name: FOUND something, its input in $4: ${found[*]##*/}" >&2
else
  echo "$name: FOUND something (no folder given to keep its input)" >&2
fi
exit 1
