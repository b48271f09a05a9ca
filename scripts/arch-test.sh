#!/usr/bin/env bash
# Builds and tests the program on another architecture than this machine's
# (arm64 by default, or i386), in a fresh minimal Debian system of that
# architecture: run under qemu-user emulation (binfmt_misc) where this
# machine's processor cannot run its programs, natively where it can (i386 on
# amd64):
#
#   scripts/arch-test.sh [--fast|--full|--cross] [--arch ARCH] [RELEASE]
#                                   (default: --fast --arch arm64 bookworm)
#
#   --fast  the logic and its tests, in a system that has what
#           scripts/setup.sh installs (kept, per release and architecture,
#           while neither scripts/setup.sh nor debian/control changes);
#   --full  in a fresh system, what a Debian maintainer does,
#           `apt-get build-dep ./ && dpkg-buildpackage -us -uc -b` (the
#           package, built with its fast tests); then the package installed
#           with apt into a second fresh system and used under Xvfb
#           (tests/e2e/installed_check.py);
#   --cross the package cross-built as Debian cross-builds: in a fresh
#           system of this machine's architecture with ARCH added,
#           crossbuild-essential-ARCH, `apt-get build-dep -a ARCH
#           -Pcross,nocheck ./` and `dpkg-buildpackage -a ARCH
#           -Pcross,nocheck -B`; the program checked to be ARCH's and to use
#           fontconfig and xcb as a native build does; then installed and used
#           as --full does.
#
# Needs root (chroot, binfmt_misc). The systems are those of
# scripts/clean-roots.sh, which registers qemu-user-static's interpreter
# when it is needed and not registered: the minimal system is made once per
# release and architecture with mmdebstrap from the mirror of this machine's
# apt sources (scripts/apt-mirror.sh) and kept as a tarball in the cache
# folder, with the packages apt fetched and the system of --fast.
# Environment: KX_CLEAN_CACHE (default /var/cache/kxzuzizuv95-clean) is the
# cache folder, KX_MIRROR and KX_CLEAN_MMDEBSTRAP_OPTIONS as
# scripts/clean-roots.sh says; KX_ARCH_OUT (default
# $KX_CLEAN_CACHE/ARCH/RELEASE) receives the logs and screenshots;
# KX_ARCH_JOBS (default: the processors this script may use) the parallel
# jobs of the build and the tests. scripts/clean-test.sh --arch ARCH is the
# longer run: the source package too, lintian, the test command and
# autopkgtest.
set -Eeuo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=--fast
arch=arm64
release=bookworm
while (($# > 0)); do
  arg=$1
  shift
  case $arg in
    --fast | --full | --cross) mode=$arg ;;
    --arch)
      arch=${1:-}
      shift || true
      if [[ ! $arch =~ ^[a-z0-9]+$ ]]; then
        echo "$0: --arch needs a Debian architecture" >&2
        exit 2
      fi
      ;;
    *)
      if [[ $arg =~ ^[a-z]+$ ]]; then
        release=$arg
        continue
      fi
      echo "usage: $0 [--fast|--full|--cross] [--arch ARCH] [RELEASE]" >&2
      exit 2
      ;;
  esac
done
if [[ $(id -u) -ne 0 ]]; then
  echo "$0: needs root, to make the systems and chroot into them" >&2
  exit 2
fi
jobs=${KX_ARCH_JOBS:-$(nproc)}
[[ $jobs =~ ^[0-9]+$ ]] || { echo "$0: KX_ARCH_JOBS is not a number" >&2; exit 2; }
# shellcheck source=clean-roots.sh
source "$here/scripts/clean-roots.sh"
out=${KX_ARCH_OUT:-$kx_cache/$arch/$release}

step=start
started=$SECONDS
# The script's own standard output, where the steps' lines go even from
# inside a command whose output goes to a log.
exec {terminal}>&1
say() { echo "arch-test $mode $arch $release [$((SECONDS - started)) s]: $*" >&"$terminal"; }
trap 'say "FAILED in step \"$step\" (logs in $out)"' ERR

step="host tools"
command -v mmdebstrap > /dev/null || kx_host_install mmdebstrap
command -v ip > /dev/null || kx_host_install iproute2
mkdir -p "$out"
log=$out/arch-test$mode.log
: > "$log"
step="the minimal system and the emulator"
kx_clean_init "$release" "$arch" >> "$log" 2>&1

# keep_ctest_log ROOT NAME: CTest's whole log of the run, every test's
# output, beside the other logs.
keep_ctest_log() {
  local ctest_log=$1/root/kxzuzizuv95/build/Testing/Temporary/LastTest.log
  if [[ -f $ctest_log ]]; then cp "$ctest_log" "$out/ctest-$2.log"; fi
}

status=0
say "$(git -C "$here" log -1 --format='%h %s') (log: $log)"
if [[ $mode == --fast ]]; then
  step="build system: scripts/setup.sh"
  kx_setup_tarball >> "$log"
  step="build system: clone"
  build=$(kx_fresh_root build "$kx_setup")
  kx_clone "$build" /root/kxzuzizuv95
  step="build system: the logic and its tests"
  say "the logic and its tests, $jobs jobs"
  kx_in_root "$build" offline /bin/bash -euc '
    cd /root/kxzuzizuv95
    echo "$(dpkg --print-architecture), $(uname -m), $(g++ --version | head -1)"
    # Optimised as the package is, without the debugging information,
    # which is much of the work of a compiler under emulation.
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
      -DKX_BUILD_UI=OFF -DKX_BUILD_BENCH=OFF > /dev/null
    # The test programs of the logic: every executable of this build but
    # the fuzz targets, which have a build of their own.
    mapfile -t targets < <(ninja -C build -t targets all |
      sed -n "s/^\([a-z0-9_]*_test\): phony$/\1/p")
    echo "building ${targets[*]}"
    cmake --build build -j "$1" --target "${targets[@]}"
    ctest --test-dir build --output-on-failure -j "$1" -LE fuzz
  ' fast "$jobs" > "$out/fast.log" 2>&1 || status=$?
  keep_ctest_log "$build" fast
  say "$(grep -E "tests passed, .* tests failed" "$out/fast.log" | tail -1)"
  if ((status != 0)); then
    tail -n 40 "$out/fast.log" >&2
    false
  fi
  kx_remove_root "$build"
  step="done"
  say "PASSED"
  exit 0
fi

# --- --full and --cross: the package, built and tested ---------------------------
if [[ $mode == --full ]]; then
  step="build system: git and a clone"
  build=$(kx_fresh_root build)
  kx_apt_install "$build" git >> "$log" 2>&1
  kx_clone "$build" /root/kxzuzizuv95
  step="build system: apt-get build-dep ./"
  say "apt-get build-dep ./"
  kx_in_root "$build" online /bin/sh -c 'cd /root/kxzuzizuv95 && apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q ./' >> "$log" 2>&1
  step="build system: dpkg-buildpackage -us -uc -b"
  say "dpkg-buildpackage -us -uc -b, $jobs jobs (log: $out/build.log)"
  kx_in_root "$build" offline /bin/sh -c "cd /root/kxzuzizuv95 &&
    DEB_BUILD_OPTIONS=parallel=$jobs dpkg-buildpackage -us -uc -b" > "$out/build.log" 2>&1
else
  native=$(dpkg --print-architecture)
  step="cross-build system: $native with $arch added"
  base=$(kx_base_tarball "$release" "$native" 2>> "$log")
  build=$(kx_fresh_root build "$base")
  kx_in_root "$build" offline dpkg --add-architecture "$arch"
  kx_apt_install "$build" git dpkg-dev "crossbuild-essential-$arch" >> "$log" 2>&1
  kx_clone "$build" /root/kxzuzizuv95
  step="cross-build system: apt-get build-dep -a $arch -Pcross,nocheck ./"
  say "apt-get build-dep -a $arch -Pcross,nocheck ./ on $native"
  kx_in_root "$build" online /bin/sh -c "cd /root/kxzuzizuv95 && apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q -a $arch -Pcross,nocheck ./" \
    >> "$log" 2>&1
  step="cross-build system: dpkg-buildpackage -a $arch -Pcross,nocheck -us -uc -B"
  say "dpkg-buildpackage -a $arch -Pcross,nocheck -us -uc -B, $jobs jobs (log: $out/build.log)"
  kx_in_root "$build" offline /bin/sh -c "cd /root/kxzuzizuv95 &&
    DEB_BUILD_OPTIONS='nocheck parallel=$jobs' dpkg-buildpackage -a $arch -Pcross,nocheck \
      -us -uc -B" > "$out/build.log" 2>&1
  step="cross-build system: the program is $arch's and uses fontconfig and xcb"
  # The processor as readelf names it (for an architecture not named here,
  # only that there is one).
  case $arch in
    amd64) machine="X86-64" ;;
    arm64) machine="AArch64" ;;
    i386) machine="Intel 80386" ;;
    armel | armhf) machine="ARM" ;;
    ppc64el) machine="PowerPC64" ;;
    riscv64) machine="RISC-V" ;;
    s390x) machine="S/390" ;;
    *) machine="" ;;
  esac
  kx_in_root "$build" offline /bin/sh -c 'dpkg-deb -x /root/kxzuzizuv95_*_"$1".deb /root/unpacked &&
    readelf -h -d /root/unpacked/usr/bin/kxzuzizuv95' readelf "$arch" > "$out/readelf.txt"
  grep -q -E "Machine: +.*$machine" "$out/readelf.txt" ||
    { say "the program is not built for $arch:"; grep Machine "$out/readelf.txt" >&2; false; }
  # A build without a library's headers leaves out what uses it (the Motif
  # hints, the font thread) without a word: the program must link both.
  grep -q 'NEEDED.*\[libfontconfig\.so' "$out/readelf.txt"
  grep -q 'NEEDED.*\[libxcb\.so' "$out/readelf.txt"
fi
debs=("$build"/root/kxzuzizuv95_*_"$arch".deb)
step="build system: the package"
[[ -f ${debs[0]} ]]
deb=$kx_work/$(basename "${debs[0]}")
cp "${debs[0]}" "$deb"
cp "$deb" "$out/"
kx_remove_root "$build"

step="package system: apt-get install ./$(basename "$deb")"
say "the package installed into a fresh system"
root=$(kx_fresh_root installed)
cp "$deb" "$root/root/"
kx_apt_install "$root" "/root/$(basename "$deb")" python3 xvfb xdotool xclip imagemagick \
  x11-utils >> "$log" 2>&1
step="package system: the installed program"
mkdir -p "$root/root/check"
cp "$here/tests/e2e/real_window_test.py" "$here/tests/e2e/installed_check.py" "$root/root/check/"
rm -rf "$out/installed"
kx_in_root "$root" offline python3 /root/check/installed_check.py --artifacts /root/check/out \
  > "$out/installed.log" 2>&1 || status=$?
cp -R "$root/root/check/out" "$out/installed" 2> /dev/null || true
if ((status != 0)); then
  cat "$out/installed.log" >&2
  false
fi
kx_remove_root "$root"
step="done"
say "PASSED (logs and screenshots in $out)"
