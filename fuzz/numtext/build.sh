#!/bin/sh
# Builds the number text fuzz targets with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, straight from the sources (no CMake).
#
#   fuzz/numtext/build.sh OUTPUT_DIR
#
# Then, for example:
#   OUTPUT_DIR/numtext_parse_fuzz -max_total_time=10 fuzz/numtext/corpus_parse
#   OUTPUT_DIR/numtext_format_fuzz -max_total_time=10 fuzz/numtext/corpus_format
# (libFuzzer adds what it finds to the corpus folder it is given; pass a copy
# to keep the seeds as they are.)
set -eu

if [ "$#" -ne 1 ]; then
  echo "usage: $0 OUTPUT_DIR" >&2
  exit 2
fi
out=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cxx=${CXX:-clang++-14}

mkdir -p "$out"
for target in parse format; do
  "$cxx" -std=c++20 -O1 -g -Wall -Wextra -ffp-contract=off -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root" \
    "$here/${target}_fuzz.cpp" "$root/numtext/numtext.cpp" \
    -o "$out/numtext_${target}_fuzz"
done
