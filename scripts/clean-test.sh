#!/usr/bin/env bash
# Debian's own sequence for this repository's HEAD, in fresh minimal systems
# of one release (mmdebstrap's minbase, made by scripts/clean-roots.sh):
#
#   1. a build system: git, then `apt-get build-dep ./` on a clone and
#      `dpkg-buildpackage -us -uc` (the source package and the binary ones,
#      the fast tests run by debian/rules), then `lintian --pedantic` on the
#      .changes: no error and no warning;
#   2. in the same system, from a fresh clone, the README's test command
#      (`bash scripts/test.sh`, with its sanitizer pass unless
#      KX_CLEAN_SKIP_SANITIZERS=1; or, with KX_CLEAN_SKIP_TEST_COMMAND=1,
#      only its real-window tests, on the package's own build), then
#      `bash scripts/run.sh` until the program's window maps;
#   3. autopkgtest on the built .deb in a second fresh system (its chroot
#      backend), which never had the build dependencies: debian/tests, the
#      installed program used under Xvfb through its desktop entry;
#   4. the screens that check saw compared pixel by pixel with those of the
#      real-window tests of step 2.
#
#   scripts/clean-test.sh [--arch ARCH] RELEASE   (bookworm, trixie, ...)
#
# Needs root. What Debian's tools do not do is done here: making and caching
# the systems, the namespaces they run in (their own /proc, /dev and /tmp;
# the builds and tests without network, so that their X servers are
# private), the comparison of the screens.
#
# Environment: KX_CLEAN_CACHE, KX_ARCH (as --arch), KX_MIRROR and
# KX_CLEAN_MMDEBSTRAP_OPTIONS as scripts/clean-roots.sh says;
# KX_CLEAN_SHOTS (default $KX_CLEAN_CACHE/shots/RELEASE-ARCH) receives the
# package, the logs and the screenshots; KX_CLEAN_SKIP_SANITIZERS=1 leaves
# the test command's sanitizer pass out, KX_CLEAN_SKIP_TEST_COMMAND=1 the
# whole test command but its real-window tests (for CI, which runs the test
# command on the host's release already); KX_CLEAN_BENCH=1 runs
# scripts/bench.sh in the build system too, after the tests (its log:
# bench.log).
set -Eeuo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
arch=${KX_ARCH:-}
if [[ ${1:-} == --arch ]]; then
  arch=${2:-}
  shift 2 || true
fi
if [[ $# -ne 1 || ! $1 =~ ^[a-z]+$ ]]; then
  echo "usage: $0 [--arch ARCH] RELEASE (a Debian codename or suite, e.g. bookworm)" >&2
  exit 2
fi
release=$1
if [[ $(id -u) -ne 0 ]]; then
  echo "$0: needs root, to make the systems and chroot into them" >&2
  exit 2
fi
arch=${arch:-$(dpkg --print-architecture)}

step=start
started=$SECONDS
# The script's own standard output, where the steps' lines go even from
# inside a command whose output goes to a log.
exec {out}>&1
say() { echo "clean-test $release/$arch [$((SECONDS - started)) s]: $*" >&"$out"; }
trap 'say "FAILED in step \"$step\" (logs in $shots)"' ERR

# shellcheck source=clean-roots.sh
source "$here/scripts/clean-roots.sh"

# --- the host's tools ----------------------------------------------------------
step="host tools"
need=()
command -v mmdebstrap > /dev/null || need+=(mmdebstrap)
command -v autopkgtest > /dev/null || need+=(autopkgtest)
command -v compare > /dev/null || need+=(imagemagick)
command -v dpkg-source > /dev/null || need+=(dpkg-dev)
command -v ip > /dev/null || need+=(iproute2)
if ((${#need[@]})); then kx_host_install "${need[@]}"; fi

step="make the minimal system"
shots=${KX_CLEAN_SHOTS:-$kx_cache/shots/$release-$arch}
mkdir -p "$shots"
log=$shots/clean-test.log
: > "$log"
kx_clean_init "$release" "$arch" >> "$log" 2>&1
jobs=$(nproc)
((jobs > 6)) && jobs=6

# --- 1. the package, built as Debian builds it -------------------------------------
step="build system: git and a clone"
say "the package in a fresh $release system"
build=$(kx_fresh_root build)
kx_apt_install "$build" git >> "$log" 2>&1
# The host's repository is outside the system: cloned from outside, checked
# inside to be the HEAD asked for.
mkdir "$build/root/package"
kx_clone "$build" /root/package/kxzuzizuv95
step="build system: apt-get build-dep ./"
kx_in_root "$build" online /bin/sh -c 'cd /root/package/kxzuzizuv95 && apt-get update -qq &&
  DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q --no-install-recommends ./' \
  >> "$log" 2>&1
step="build system: dpkg-buildpackage -us -uc"
say "dpkg-buildpackage -us -uc (log: $shots/build.log)"
kx_in_root "$build" offline /bin/sh -c "cd /root/package/kxzuzizuv95 &&
  DEB_BUILD_OPTIONS=parallel=$jobs dpkg-buildpackage -us -uc" > "$shots/build.log" 2>&1
say "$(grep -E "tests passed, .* tests failed" "$shots/build.log" | tail -1)"
rm -rf "$shots/package"
mkdir "$shots/package"
cp "$build"/root/package/*.{dsc,tar.xz,deb,buildinfo,changes} "$shots/package/"
step="build system: lintian --pedantic"
kx_apt_install "$build" lintian >> "$log" 2>&1
# The verdict, then what was overridden and why (lintian counts an
# overridden warning as a failure when asked to show the overrides).
kx_in_root "$build" offline /bin/sh -c 'cd /root/package && lintian --version &&
  lintian --pedantic --fail-on error,warning --display-info --tag-display-limit 0 \
    kxzuzizuv95_*.changes &&
  echo "the overrides:" && lintian --pedantic --display-info --fail-on none --show-overrides \
    --tag-display-limit 0 kxzuzizuv95_*.changes | { grep -E "^(N|O): " || true; }' \
  > "$shots/lintian.log" 2>&1 || {
  cat "$shots/lintian.log" >&2
  false
}
say "lintian --pedantic: no error, no warning; $(grep -c '^[IP]: ' "$shots/lintian.log" || true)" \
  "informational or pedantic and $(grep -c '^O: ' "$shots/lintian.log" || true) overridden tags" \
  "($shots/lintian.log)"

# --- 2. the README's commands from a fresh clone ------------------------------------
kx_clone "$build" /root/kxzuzizuv95
rm -rf "$shots/e2e"
if [[ ${KX_CLEAN_SKIP_TEST_COMMAND:-0} == 1 ]]; then
  # One after the other: at once, on two busy cores, a program's window has
  # been seen to take longer to map than the tests wait.
  step="build system: the real-window tests on the package's build"
  say "ctest -L e2e on the package's build (log: $shots/e2e.log)"
  kx_in_root "$build" offline /bin/sh -c 'cd /root/package/kxzuzizuv95 &&
    ctest --test-dir obj-* -L e2e --output-on-failure' > "$shots/e2e.log" 2>&1
  say "$(grep -E "tests passed, .* tests failed" "$shots/e2e.log")"
  cp -R "$build"/root/package/kxzuzizuv95/obj-*/tests/e2e/artifacts "$shots/e2e"
else
  step="build system: bash scripts/test.sh"
  say "bash scripts/test.sh (log: $shots/test.log)"
  kx_in_root "$build" offline /bin/sh -c "cd /root/kxzuzizuv95 &&
    KX_JOBS=$jobs KX_SKIP_SANITIZERS=${KX_CLEAN_SKIP_SANITIZERS:-0} bash scripts/test.sh" \
    > "$shots/test.log" 2>&1
  say "$(grep -E "tests passed, .* tests failed" "$shots/test.log" | tr '\n' ' ')"
  cp -R "$build/root/kxzuzizuv95/build/tests/e2e/artifacts" "$shots/e2e"
fi
if [[ ${KX_CLEAN_BENCH:-0} == 1 ]]; then
  step="build system: bash scripts/bench.sh"
  say "bash scripts/bench.sh (log: $shots/bench.log)"
  kx_in_root "$build" offline /bin/sh -c 'cd /root/kxzuzizuv95 && bash scripts/bench.sh' \
    > "$shots/bench.log" 2>&1 || say "scripts/bench.sh: a budget is not met (see $shots/bench.log)"
fi
step="build system: bash scripts/run.sh"
kx_in_root "$build" offline /bin/bash -euc '
  cd /root/kxzuzizuv95
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3> /tmp/display \
    > /tmp/xvfb.log 2>&1 &
  for _ in $(seq 100); do [[ -s /tmp/display ]] && break; sleep 0.1; done
  export DISPLAY=:$(head -n 1 /tmp/display)
  for _ in $(seq 100); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.2; done
  KX_JOBS=$1 bash scripts/run.sh > /tmp/run.log 2>&1 &
  program=$!
  if ! timeout 900 xdotool search --sync --onlyvisible --class "^kxzuzizuv95\$" > /dev/null; then
    cat /tmp/run.log
    exit 1
  fi
  kill -0 "$program"
  kill "$program"
  echo "scripts/run.sh: the program shows its window"
' run_sh "$jobs" >> "$log" 2>&1
say "bash scripts/run.sh: the window maps"
kx_remove_root "$build"

# --- 3. autopkgtest in a second fresh system ----------------------------------------
step="autopkgtest"
say "autopkgtest in a fresh $release system (log: $shots/autopkgtest.log)"
testbed=$(kx_fresh_root testbed)
dpkg-source -x "$shots"/package/kxzuzizuv95_*.dsc "$kx_work/source" >> "$log" 2>&1
rm -rf "$shots/autopkgtest"
debs=("$shots"/package/kxzuzizuv95_*_"$arch".deb)
# The testbed's own /proc, /dev and /tmp, in a mount namespace that ends
# with autopkgtest; the network is the host's, for apt to fetch the test's
# dependencies.
kx_cache_lock unshare --mount --propagation private /bin/bash -euc '
  source "$1"
  kx_archives=$2 testbed=$3
  shift 3
  kx_mount_root "$testbed"
  autopkgtest --apt-upgrade "$@" -- chroot "$testbed"
' autopkgtest "$here/scripts/clean-roots.sh" "$kx_archives" "$testbed" \
  --output-dir "$shots/autopkgtest" "${debs[@]}" "$kx_work/source/" \
  > "$shots/autopkgtest.log" 2>&1 || {
  tail -n 40 "$shots/autopkgtest.log" >&2
  false
}
say "autopkgtest: $(grep -E '^command1 ' "$shots/autopkgtest/summary" || true)"
kx_remove_root "$testbed"

# --- 4. the installed program's screens against the test command's -----------------
step="the screens against the real-window test's"
count=0
for shot in "$shots"/autopkgtest/artifacts/installed/*.png; do
  name=$(basename "$shot")
  [[ $name == failure.png ]] && continue
  differ=$(compare -metric AE "$shot" "$shots/e2e/$name" null: 2>&1) || true
  if [[ $differ != 0 ]]; then
    echo "$name differs from the real-window test's in $differ pixels" >&2
    false
  fi
  count=$((count + 1))
done
((count > 0))
say "$count screens of the installed program are those of the real-window test"

step="done"
say "PASSED (package, logs and screenshots in $shots)"
