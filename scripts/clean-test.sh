#!/usr/bin/env bash
# Does what a new user of one Debian release does, in fresh minimal systems
# of that release:
#
#   1. a clone of this repository's HEAD in a minimal system (debootstrap's
#      minbase, plus git): the README's test command, `bash scripts/test.sh`
#      (the sanitizer pass stays with the host's own run), the package built
#      from it, and `bash scripts/run.sh` until the program's window shows;
#   2. that package installed with apt into a second fresh system, which
#      never had the build dependencies, once as apt does by default and once
#      with --no-install-recommends: the installed program used under Xvfb
#      through its desktop entry (tests/e2e/installed_check.py), its
#      screenshots compared with those of the test command's real-window run.
#
#   scripts/clean-test.sh RELEASE      (bookworm, trixie, testing, ...)
#
# Needs root (chroot). The minimal system is made once per release with
# mmdebstrap and kept as a tarball in the cache folder, with the packages apt
# fetched; every run unpacks fresh copies of it. Each system runs in a mount
# namespace of its own (its /proc, /dev and the package cache are mounted
# there only, and vanish with it), and the tests without network, so that
# their X servers are private.
#
# Environment: KX_CLEAN_CACHE (default /var/cache/kxzuzizuv95-clean) is the
# cache folder; KX_CLEAN_SHOTS (default $KX_CLEAN_CACHE/shots/RELEASE)
# receives the screenshots and logs; KX_CLEAN_MIRROR (default
# http://deb.debian.org/debian) is the Debian mirror, and
# KX_CLEAN_MMDEBSTRAP_OPTIONS more options for mmdebstrap when it makes the
# minimal system, separated by blanks (e.g. --aptopt=FILE, FILE holding
# 'Acquire::Check-Valid-Until "false";', for a mirror whose testing suite has
# gone stale); KX_CLEAN_BENCH=1 runs
# scripts/bench.sh in the first system too, after the tests (its log:
# bench.log beside the screenshots).
set -Eeuo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [[ $# -ne 1 || ! $1 =~ ^[a-z]+$ ]]; then
  echo "usage: $0 RELEASE (a Debian codename or suite, e.g. bookworm or trixie)" >&2
  exit 2
fi
release=$1
cache=${KX_CLEAN_CACHE:-/var/cache/kxzuzizuv95-clean}
shots=${KX_CLEAN_SHOTS:-$cache/shots/$release}
mirror=${KX_CLEAN_MIRROR:-http://deb.debian.org/debian}
if [[ $(id -u) -ne 0 ]]; then
  echo "$0: needs root, to make the systems and chroot into them" >&2
  exit 2
fi

step=start
started=$SECONDS
say() { echo "clean-test $release [$((SECONDS - started)) s]: $*"; }
trap 'say "FAILED in step \"$step\" (logs in $shots)"' ERR

# --- the host's tools ----------------------------------------------------------
step="host tools"
need=()
command -v mmdebstrap > /dev/null || need+=(mmdebstrap)
command -v compare > /dev/null || need+=(imagemagick)
if ((${#need[@]})); then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

mkdir -p "$cache/apt/$release/partial" "$shots"
work=$(mktemp -d "$cache/run.XXXXXX")
log=$shots/clean-test.log
: > "$log"

# A system's folder is removed only when nothing is mounted under it (the
# mounts live in namespaces that ended with their commands), and never across
# a file system boundary.
remove_root() {
  local root=$1
  if findmnt -rn -o TARGET | grep -q -F -- "$root"; then
    echo "clean-test $release: $root still has mounts; left in place" >&2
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
  rm -f "$work"/*.deb
  rmdir "$work" 2> /dev/null || true
  exit "$status"
}
trap cleanup EXIT

# --- the minimal system, made once ---------------------------------------------
base=$cache/$release.tar
if [[ ! -s $base || -n $(find "$base" -mtime +6) ]]; then
  step="make the minimal system"
  say "making $base with mmdebstrap"
  read -r -a extra <<< "${KX_CLEAN_MMDEBSTRAP_OPTIONS:-}"
  rm -f "$cache/$release.new.tar"
  mmdebstrap --variant=minbase "${extra[@]}" "$release" "$cache/$release.new.tar" "$mirror" \
    >> "$log" 2>&1
  mv "$cache/$release.new.tar" "$base"
fi

# fresh_root NAME: a fresh copy of the minimal system.
fresh_root() {
  local root=$work/$1
  mkdir "$root"
  tar -C "$root" -xf "$base"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # A system thrown away after the run needs no sync after every file dpkg
  # unpacks.
  echo force-unsafe-io > "$root/etc/dpkg/dpkg.cfg.d/kx-clean-test-unsafe-io"
  echo "$root"
}

# in_root ROOT online|offline COMMAND...: runs the command in the system as
# root, with its own /proc, /dev and /tmp, the shared package cache, and
# (offline) a network namespace of its own that has only loopback.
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
  ' in_root "$root" "$net" "$cache/apt/$release" "$@"
}

apt_install() {
  local root=$1
  shift
  in_root "$root" online /bin/sh -c 'apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$@"' apt_install "$@"
}

# --- 1. the test command from a fresh clone -------------------------------------
step="build system: git"
say "the test command in a fresh $release system"
build=$(fresh_root build)
apt_install "$build" --no-install-recommends git >> "$log" 2>&1
step="build system: clone"
# The host's repository is outside the system: cloned from outside, checked
# inside to be the HEAD asked for.
git clone -q --no-hardlinks "$here" "$build/root/kxzuzizuv95"
head=$(git -C "$here" rev-parse HEAD)
[[ $(in_root "$build" offline git -C /root/kxzuzizuv95 rev-parse HEAD) == "$head" ]]
step="build system: set-up"
in_root "$build" online bash /root/kxzuzizuv95/scripts/setup.sh >> "$log" 2>&1
step="build system: bash scripts/test.sh"
say "bash scripts/test.sh (log: $shots/test.log)"
in_root "$build" offline /bin/sh -c 'cd /root/kxzuzizuv95 && KX_SKIP_SANITIZERS=1 bash scripts/test.sh' \
  > "$shots/test.log" 2>&1
say "$(grep -E "tests passed, .* tests failed" "$shots/test.log" | tail -1)"
if [[ ${KX_CLEAN_BENCH:-0} == 1 ]]; then
  step="build system: bash scripts/bench.sh"
  say "bash scripts/bench.sh (log: $shots/bench.log)"
  in_root "$build" offline /bin/sh -c 'cd /root/kxzuzizuv95 && bash scripts/bench.sh' \
    > "$shots/bench.log" 2>&1 || say "scripts/bench.sh: a budget is not met (see $shots/bench.log)"
fi
step="build system: the package"
in_root "$build" offline /bin/sh -c 'cd /root/kxzuzizuv95/build && cpack -G DEB' >> "$log" 2>&1
set -- "$build"/root/kxzuzizuv95/build/kxzuzizuv95_*.deb
[[ $# -eq 1 && -f $1 ]]
deb=$work/$(basename "$1")
cp "$1" "$deb"
cp "$deb" "$shots/"
rm -rf "$shots/e2e"
cp -R "$build/root/kxzuzizuv95/build/tests/e2e/artifacts" "$shots/e2e"
step="build system: bash scripts/run.sh"
in_root "$build" offline /bin/bash -euc '
  cd /root/kxzuzizuv95
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3> /tmp/xvfb.display \
    > /tmp/xvfb.log 2>&1 &
  for _ in $(seq 100); do [[ -s /tmp/xvfb.display ]] && break; sleep 0.2; done
  export DISPLAY=:$(cat /tmp/xvfb.display)
  for _ in $(seq 100); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.2; done
  bash scripts/run.sh > /tmp/run.log 2>&1 &
  program=$!
  if ! timeout 900 xdotool search --sync --onlyvisible --class "^kxzuzizuv95\$" > /dev/null; then
    cat /tmp/run.log
    exit 1
  fi
  kill -0 "$program"
  kill "$program"
  echo "scripts/run.sh: the program shows its window"
' >> "$log" 2>&1
remove_root "$build"

# --- 2. the package in fresh systems ------------------------------------------------
# The screens the installed check saw, each compared with the same screen of
# the real-window test: the same pixels.
compare_shots() {
  local dir=$1 shot name differ
  for shot in "$dir"/*.png; do
    name=$(basename "$shot")
    [[ $name == failure.png ]] && continue
    differ=$(compare -metric AE "$shot" "$shots/e2e/$name" null: 2>&1) || true
    if [[ $differ != 0 ]]; then
      echo "$name differs from the real-window test's in $differ pixels" >&2
      return 1
    fi
  done
}

for recommends in default no-recommends; do
  opts=()
  [[ $recommends == no-recommends ]] && opts=(--no-install-recommends)
  step="package system ($recommends): apt-get install ./$(basename "$deb")"
  say "the package installed ${opts[*]:-as apt does by default}"
  root=$(fresh_root "installed-$recommends")
  cp "$deb" "$root/root/"
  apt_install "$root" "${opts[@]}" "/root/$(basename "$deb")" >> "$log" 2>&1
  fonts_before=$(find "$root/usr/share/fonts" -type f | sort)
  # The tools of the check only, which bring no fonts.
  step="package system ($recommends): the check's tools"
  apt_install "$root" --no-install-recommends python3 xvfb xdotool xclip imagemagick x11-utils \
    >> "$log" 2>&1
  if [[ $(find "$root/usr/share/fonts" -type f | sort) != "$fonts_before" ]]; then
    echo "the check's tools brought fonts of their own" >&2
    false
  fi
  step="package system ($recommends): the installed program"
  mkdir -p "$root/root/check"
  cp "$here/tests/e2e/real_window_test.py" "$here/tests/e2e/installed_check.py" "$root/root/check/"
  out=$shots/installed-$recommends
  rm -rf "$out"
  in_root "$root" offline python3 /root/check/installed_check.py --artifacts /root/check/out \
    > "$shots/installed-$recommends.log" 2>&1 || {
    cp -R "$root/root/check/out" "$out" 2> /dev/null || true
    cat "$shots/installed-$recommends.log" >&2
    false
  }
  cp -R "$root/root/check/out" "$out"
  step="package system ($recommends): the screens against the real-window test's"
  compare_shots "$out"
  remove_root "$root"
done

step=done
say "PASSED (screenshots in $shots)"
