#!/bin/sh
# sh lintian_test.sh <cpack> <build folder> <empty folder for the package> [tags]
#
# Builds the Debian package from the build folder and has Debian's own
# checker judge it: no error and no warning (informational tags are shown
# and allowed), but for the tags given (comma-separated), which other tests
# check more closely. Skipped, with a note, where lintian is not installed.
set -eu
cpack=$1 build=$2 out=$3 suppressed=${4:-}
if ! command -v lintian > /dev/null; then
  echo "lintian is not installed (scripts/setup.sh installs it): skipped"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out"
if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$out" > "$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  echo "FAIL the package was not built"
  exit 1
fi
set -- "$out"/*.deb
if [ "$#" -ne 1 ] || [ ! -f "$1" ]; then
  echo "FAIL expected one package in $out, found: $*"
  exit 1
fi
echo "lintian $(lintian --version | sed 's/^Lintian v//') on $(basename "$1")"
if [ -n "$suppressed" ]; then
  echo "not asked: $suppressed"
  set -- --suppress-tags "$suppressed" "$1"
fi
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$@"
