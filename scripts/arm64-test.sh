#!/usr/bin/env bash
# Builds and tests the program on arm64, in a fresh minimal Debian system of
# that architecture run under qemu-user emulation (binfmt_misc):
#
#   scripts/arm64-test.sh [--fast|--full] [RELEASE]     (default: --fast bookworm)
#
#   --fast  the logic and its tests, in a system that has what
#           scripts/setup.sh installs (kept, per release, while neither
#           scripts/setup.sh nor debian/control changes);
#   --full  in a fresh system, what a Debian maintainer does,
#           `apt-get build-dep ./ && dpkg-buildpackage -us -uc -b` (the
#           package, built with its fast tests); then the package installed
#           with apt into a second fresh system and used under Xvfb
#           (tests/e2e/installed_check.py).
#
# Needs root (chroot, binfmt_misc). Registers qemu-user-static's arm64
# interpreter when it is not. The minimal system is made once per release
# with mmdebstrap from the mirror of this machine's apt sources
# (scripts/apt-mirror.sh) and kept as a tarball in the cache folder, with the
# packages apt fetched. Environment: KX_CLEAN_CACHE (default
# /var/cache/kxzuzizuv95-clean) is the cache folder; KX_ARM64_OUT (default
# $KX_CLEAN_CACHE/arm64/RELEASE) receives the logs and screenshots;
# KX_ARM64_JOBS (default: the processors this script may use) the parallel
# jobs of the build and the tests.
set -Eeuo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=--fast
release=bookworm
for arg in "$@"; do
  case $arg in
    --fast | --full) mode=$arg ;;
    *)
      if [[ $arg =~ ^[a-z]+$ ]]; then
        release=$arg
        continue
      fi
      echo "usage: $0 [--fast|--full] [RELEASE]" >&2
      exit 2
      ;;
  esac
done
arch=arm64
cache=${KX_CLEAN_CACHE:-/var/cache/kxzuzizuv95-clean}
out=${KX_ARM64_OUT:-$cache/arm64/$release}
jobs=${KX_ARM64_JOBS:-$(nproc)}
[[ $jobs =~ ^[0-9]+$ ]] || { echo "$0: KX_ARM64_JOBS is not a number" >&2; exit 2; }
if [[ $(id -u) -ne 0 ]]; then
  echo "$0: needs root, to make the systems and chroot into them" >&2
  exit 2
fi
source "$here/scripts/apt-mirror.sh"
mirror=$(kx_apt_mirror)

step=start
started=$SECONDS
say() { echo "arm64-test $mode $release [$((SECONDS - started)) s]: $*"; }
trap 'say "FAILED in step \"$step\" (logs in $out)"' ERR

# --- the host's tools and the emulator ----------------------------------------------
step="host tools"
need=()
command -v mmdebstrap > /dev/null || need+=(mmdebstrap)
command -v arch-test > /dev/null || need+=(arch-test)
[[ -e /usr/lib/binfmt.d/qemu-aarch64.conf ]] || need+=(qemu-user-static)
command -v compare > /dev/null || need+=(imagemagick)
if ((${#need[@]})); then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
step="binfmt_misc"
binfmt=/proc/sys/fs/binfmt_misc
[[ -e $binfmt/register ]] || mount -t binfmt_misc binfmt_misc "$binfmt"
if [[ ! -e $binfmt/qemu-aarch64 ]]; then
  say "registering the arm64 emulator with binfmt_misc"
  # One line, in the kernel's own format; F: the emulator is opened now, so
  # that it runs inside the systems too.
  grep -v '^#' /usr/lib/binfmt.d/qemu-aarch64.conf > "$binfmt/register"
fi
grep -q '^enabled' "$binfmt/qemu-aarch64" || echo 1 > "$binfmt/qemu-aarch64"
if ! grep -q '^flags:.*F' "$binfmt/qemu-aarch64"; then
  echo "$0: the arm64 emulator is registered without the F flag: it cannot run in a chroot" >&2
  exit 1
fi

mkdir -p "$cache/apt/$release-$arch/partial" "$out"
work=$(mktemp -d "$cache/run.XXXXXX")
log=$out/arm64-test$mode.log
: > "$log"

remove_root() {
  local root=$1
  if findmnt -rn -o TARGET | grep -q -F -- "$root"; then
    echo "arm64-test: $root still has mounts; left in place" >&2
    return 1
  fi
  rm -rf --one-file-system -- "$root"
}
cleanup() {
  local status=$?
  local root
  for root in "$work"/*/; do
    [[ -d $root ]] && { remove_root "${root%/}" || status=1; }
  done
  rm -f "$work"/*.deb "$work"/*.tar
  rmdir "$work" 2> /dev/null || true
  exit "$status"
}
trap cleanup EXIT

# --- the minimal system, made once -------------------------------------------
base=$cache/$release-$arch.tar
if [[ ! -s $base || -n $(find "$base" -mtime +6) ]]; then
  step="make the minimal system"
  say "making $base with mmdebstrap"
  mmdebstrap --variant=minbase --arch="$arch" --include=git "$release" "$work/base.tar" \
    "$mirror" >> "$log" 2>&1
  mv "$work/base.tar" "$base"
fi

fresh_root() {
  local root=$work/$1 tarball=${2:-$base}
  mkdir "$root"
  tar -C "$root" -xf "$tarball"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  echo force-unsafe-io > "$root/etc/dpkg/dpkg.cfg.d/kx-arm64-unsafe-io"
  echo "$root"
}

# in_root ROOT online|offline COMMAND...: the command in the system as root,
# with its own /proc, /dev and /tmp, the shared package cache, and (offline)
# a network namespace with only loopback, so that its X servers are private.
in_root() {
  local root=$1 net=$2
  shift 2
  local args=(--mount --propagation private --pid --fork)
  [[ $net == offline ]] && args+=(--net)
  unshare "${args[@]}" /bin/bash -euc '
    root=$1 net=$2 archives=$3
    shift 3
    mount -t proc proc "$root/proc"
    mount -t tmpfs -o mode=755 tmpfs "$root/dev"
    for dev in null zero full random urandom tty; do
      touch "$root/dev/$dev"
      mount --bind "/dev/$dev" "$root/dev/$dev"
    done
    mkdir -p "$root/dev/shm" "$root/dev/pts"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    ln -s /proc/self/fd "$root/dev/fd"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    mount --bind "$archives" "$root/var/cache/apt/archives"
    if [[ $net == offline ]]; then ip link set lo up; fi
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
  ' in_root "$root" "$net" "$cache/apt/$release-$arch" "$@"
}

apt_install() {
  local root=$1
  shift
  in_root "$root" online /bin/sh -c 'apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$@"' apt_install "$@"
}

# clone ROOT: a fresh clone of this repository's HEAD in the system's
# /root/kxzuzizuv95, checked inside to be that HEAD.
clone() {
  local root=$1
  git clone -q --no-hardlinks "$here" "$root/root/kxzuzizuv95"
  [[ $(in_root "$root" offline git -C /root/kxzuzizuv95 rev-parse HEAD) == \
    $(git -C "$here" rev-parse HEAD) ]]
}

# keep_ctest_log ROOT NAME: CTest's whole log of the run, every test's
# output, beside the other logs.
keep_ctest_log() {
  local ctest_log=$1/root/kxzuzizuv95/build/Testing/Temporary/LastTest.log
  if [[ -f $ctest_log ]]; then cp "$ctest_log" "$out/ctest-$2.log"; fi
}

status=0
say "$(git -C "$here" log -1 --format='%h %s') (log: $log)"
step="build system"
if [[ $mode == --fast ]]; then
  # The system with what scripts/setup.sh installs, kept while the lists it
  # installs from stay as they are.
  lists=("$here/scripts/setup.sh")
  [[ -e $here/debian/control ]] && lists+=("$here/debian/control")
  key=$(cat "${lists[@]}" | sha256sum | cut -c1-16)
  ready=$cache/$release-$arch-setup-$key.tar
  if [[ ! -s $ready || $ready -ot $base ]]; then
    step="build system: scripts/setup.sh"
    say "installing what scripts/setup.sh installs (kept as $(basename "$ready"))"
    build=$(fresh_root setup)
    clone "$build"
    in_root "$build" online bash /root/kxzuzizuv95/scripts/setup.sh >> "$log" 2>&1
    rm -rf "$build/root/kxzuzizuv95"
    tar -C "$build" -cf "$work/ready.tar" .
    remove_root "$build"
    rm -f "$cache/$release-$arch"-setup-*.tar
    mv "$work/ready.tar" "$ready"
  fi
  step="build system: clone"
  build=$(fresh_root build "$ready")
  clone "$build"
  step="build system: the logic and its tests"
  say "the logic and its tests, $jobs jobs"
  in_root "$build" offline /bin/bash -euc '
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
  remove_root "$build"
  step=done
  say "PASSED"
  exit 0
fi

# --- --full: the package, built and tested --------------------------------------
build=$(fresh_root build)
step="build system: clone"
clone "$build"
rm -rf "$out/e2e"
step="build system: apt-get build-dep ./"
say "apt-get build-dep ./"
in_root "$build" online /bin/sh -c 'cd /root/kxzuzizuv95 && apt-get update -qq &&
  DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q ./' >> "$log" 2>&1
step="build system: dpkg-buildpackage -us -uc -b"
say "dpkg-buildpackage -us -uc -b, $jobs jobs (log: $out/build.log)"
in_root "$build" offline /bin/sh -c "cd /root/kxzuzizuv95 &&
  DEB_BUILD_OPTIONS=parallel=$jobs dpkg-buildpackage -us -uc -b" > "$out/build.log" 2>&1
debs=("$build"/root/kxzuzizuv95_*_"$arch".deb)
step="build system: the package"
[[ -f ${debs[0]} ]]
deb=$work/$(basename "${debs[0]}")
cp "${debs[0]}" "$deb"
cp "$deb" "$out/"
remove_root "$build"

step="package system: apt-get install ./$(basename "$deb")"
say "the package installed into a fresh system"
root=$(fresh_root installed)
cp "$deb" "$root/root/"
apt_install "$root" "/root/$(basename "$deb")" >> "$log" 2>&1
apt_install "$root" --no-install-recommends python3 xvfb xdotool xclip imagemagick x11-utils \
  >> "$log" 2>&1
step="package system: the installed program"
mkdir -p "$root/root/check"
cp "$here/tests/e2e/real_window_test.py" "$here/tests/e2e/installed_check.py" "$root/root/check/"
rm -rf "$out/installed"
status=0
in_root "$root" offline python3 /root/check/installed_check.py --artifacts /root/check/out \
  > "$out/installed.log" 2>&1 || status=$?
cp -R "$root/root/check/out" "$out/installed" 2> /dev/null || true
if ((status != 0)); then
  cat "$out/installed.log" >&2
  false
fi
remove_root "$root"
if [[ -d $out/e2e ]]; then
  step="the installed program's screens against the real-window test's"
  for shot in "$out"/installed/*.png; do
    name=$(basename "$shot")
    [[ $name == failure.png ]] && continue
    differ=$(compare -metric AE "$shot" "$out/e2e/$name" null: 2>&1) || true
    if [[ $differ != 0 ]]; then
      echo "$name differs from the real-window test's in $differ pixels" >&2
      false
    fi
  done
  say "the installed program's screens are the real-window test's"
fi
step=done
say "PASSED (logs and screenshots in $out)"
