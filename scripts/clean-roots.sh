# shellcheck shell=bash
# Fresh minimal Debian systems, for scripts/clean-test.sh,
# scripts/arch-test.sh and any script that builds or tests in one. Sourced,
# it defines:
#
#   kx_clean_init RELEASE [ARCH]   the cache, the work folder and the base
#                                  tarball of that release and architecture
#                                  (default: this machine's), which it makes
#                                  with mmdebstrap (minbase) when missing or
#                                  older than a week; registers the emulator
#                                  of an architecture this machine does not
#                                  run (kx_emulator); cleans up at exit
#   kx_base_tarball RELEASE ARCH   prints the base tarball of another release
#                                  or architecture, made when missing or old
#   kx_fresh_root NAME [TARBALL]   prints a fresh system unpacked from it (or
#                                  from TARBALL)
#   kx_setup_tarball               sets kx_setup to a tarball of a system with
#                                  what scripts/setup.sh installs, made when
#                                  needed
#   kx_in_root ROOT online|offline COMMAND...
#                                  runs a command in it as root
#   kx_apt_install ROOT PACKAGE... installs packages into it
#   kx_clone ROOT DIR              clones this repository's HEAD into it
#   kx_remove_root ROOT            removes a system
#   kx_host_install PACKAGE...     installs packages into this machine
#
# Environment: KX_CLEAN_CACHE (default /var/cache/kxzuzizuv95-clean, kx_cache)
# holds the tarballs and the packages apt fetched, one folder a release and
# architecture; KX_ARCH the architecture when none is given (mmdebstrap's
# --arch: a foreign one runs under qemu-user through binfmt_misc); the mirror
# is this machine's own (scripts/apt-mirror.sh, KX_MIRROR overrides it);
# KX_CLEAN_MMDEBSTRAP_OPTIONS more options for mmdebstrap, separated by
# blanks (e.g. --aptopt=FILE, FILE holding 'Acquire::Check-Valid-Until
# "false";', for a mirror whose testing suite has gone stale). Needs root.

# shellcheck source=apt-mirror.sh
source "$(dirname "${BASH_SOURCE[0]}")/apt-mirror.sh"

kx_repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
kx_cache=${KX_CLEAN_CACHE:-/var/cache/kxzuzizuv95-clean}

kx_host_install() {
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"
}

# kx_emulator ARCH: for an architecture whose programs this machine does not
# run natively, qemu-user's interpreter registered with binfmt_misc
# (qemu-user-static installed when missing) with the F flag, which has the
# kernel open it at registration, so that it runs inside the systems too.
kx_emulator() {
  local arch=$1 cpu binfmt=/proc/sys/fs/binfmt_misc
  [[ $arch == "$(dpkg --print-architecture)" ]] && return 0
  command -v arch-test > /dev/null || kx_host_install arch-test
  if arch-test -n "$arch" > /dev/null; then return 0; fi
  case $arch in
    arm64) cpu=aarch64 ;;
    armel | armhf) cpu=arm ;;
    ppc64el) cpu=ppc64le ;;
    *) cpu=$arch ;;
  esac
  [[ -e /usr/lib/binfmt.d/qemu-$cpu.conf ]] || kx_host_install qemu-user-static
  [[ -e $binfmt/register ]] || mount -t binfmt_misc binfmt_misc "$binfmt"
  if [[ ! -e $binfmt/qemu-$cpu ]]; then
    echo "registering the $arch emulator with binfmt_misc"
    # One line, in the kernel's own format.
    grep -v '^#' "/usr/lib/binfmt.d/qemu-$cpu.conf" > "$binfmt/register"
  fi
  grep -q '^enabled' "$binfmt/qemu-$cpu" || echo 1 > "$binfmt/qemu-$cpu"
  if ! grep -q '^flags:.*F' "$binfmt/qemu-$cpu"; then
    echo "the $arch emulator is registered without the F flag: it cannot run in a chroot" >&2
    return 1
  fi
}

kx_clean_init() {
  kx_release=$1
  kx_arch=${2:-${KX_ARCH:-$(dpkg --print-architecture)}}
  # Both name folders and files of the cache.
  if [[ ! $kx_release =~ ^[a-z0-9]+$ || ! $kx_arch =~ ^[a-z0-9]+$ ]]; then
    echo "not a Debian release and architecture: '$kx_release' '$kx_arch'" >&2
    return 2
  fi
  kx_emulator "$kx_arch"
  kx_archives=$kx_cache/apt/$kx_release-$kx_arch
  mkdir -p "$kx_archives/partial"
  kx_work=$(mktemp -d "$kx_cache/run.XXXXXX")
  trap kx_clean_cleanup EXIT
  kx_base=$(kx_base_tarball "$kx_release" "$kx_arch")
}

# kx_base_tarball RELEASE ARCH: prints the path of the minimal system's
# tarball of that release and architecture, made when missing or older than
# a week (mmdebstrap's output goes to standard error).
kx_base_tarball() {
  local release=$1 arch=$2 base=$kx_cache/$1-$2.tar
  if [[ ! -s $base || -n $(find "$base" -mtime +6) ]]; then
    local mirror
    mirror=$(kx_apt_mirror) || return 1
    local -a extra=()
    read -r -a extra <<< "${KX_CLEAN_MMDEBSTRAP_OPTIONS:-}"
    rm -f "$base.new"
    # Run in a command substitution, where errexit does not hold: each
    # failure returns.
    mmdebstrap --variant=minbase --arch="$arch" --format=tar "${extra[@]}" \
      "$release" "$base.new" "$mirror" >&2 || return 1
    mv "$base.new" "$base" || return 1
  fi
  echo "$base"
}

# A system's folder is removed only when nothing is mounted under it (the
# mounts live in namespaces that ended with their commands), and never across
# a file system boundary.
kx_remove_root() {
  local root=$1
  if findmnt -rn -o TARGET | grep -q -F -- "$root"; then
    echo "$root still has mounts; left in place" >&2
    return 1
  fi
  rm -rf --one-file-system -- "$root"
}

kx_clean_cleanup() {
  local status=$? root
  for root in "$kx_work"/*/; do
    [[ -d $root ]] && { kx_remove_root "${root%/}" || status=1; }
  done
  rm -f "$kx_work"/*
  rmdir "$kx_work" 2> /dev/null || true
  exit "$status"
}

kx_fresh_root() {
  local root=$kx_work/$1
  mkdir "$root"
  tar -C "$root" -xf "${2:-$kx_base}"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # A system thrown away after the run needs no sync after every file dpkg
  # unpacks.
  echo force-unsafe-io > "$root/etc/dpkg/dpkg.cfg.d/kx-clean-unsafe-io"
  echo "$root"
}

# kx_mount_root ROOT: inside a mount namespace of the caller's, the system's
# own /proc, /dev, /dev/shm, /dev/pts and /tmp, and the shared package cache.
kx_mount_root() {
  local root=$1 dev
  mount -t proc proc "$root/proc"
  mount -t tmpfs -o mode=755 tmpfs "$root/dev"
  for dev in null zero full random urandom tty; do
    touch "$root/dev/$dev"
    mount --bind "/dev/$dev" "$root/dev/$dev"
  done
  mkdir -p "$root/dev/shm" "$root/dev/pts"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
  ln -s pts/ptmx "$root/dev/ptmx"
  ln -s /proc/self/fd "$root/dev/fd"
  mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
  mount --bind "$kx_archives" "$root/var/cache/apt/archives"
}

# kx_in_root ROOT online|offline COMMAND...: the command in the system, as
# root, in a mount and PID namespace of its own (kx_mount_root) and
# (offline) a network namespace that has only loopback, so that its X
# servers are private. Online, where apt may fetch into the shared package
# cache, it waits for any other system of the same cache (kx_cache_lock).
kx_in_root() {
  local root=$1 net=$2
  shift 2
  local -a args=(--mount --propagation private --pid --fork) lock=()
  if [[ $net == offline ]]; then args+=(--net); else lock=(kx_cache_lock); fi
  "${lock[@]}" unshare "${args[@]}" /bin/bash -euc '
    source "$1"
    kx_archives=$2 root=$3 net=$4
    shift 4
    kx_mount_root "$root"
    if [[ $net == offline ]]; then ip link set lo up; fi
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
  ' kx_in_root "${BASH_SOURCE[0]}" "$kx_archives" "$root" "$net" "$@"
}

# kx_cache_lock COMMAND...: the command while no other holds the package
# cache of this release and architecture (apt inside the systems cannot see
# one another's lock).
kx_cache_lock() {
  flock -w 1800 "$kx_archives/.kx-clean-lock" "$@"
}

kx_apt_install() {
  local root=$1
  shift
  kx_in_root "$root" online /bin/sh -c 'apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$@"' \
    kx_apt_install "$@"
}

# kx_clone ROOT DIR: a fresh clone of this repository's HEAD in the system's
# folder DIR (absolute, inside it), checked inside to be that HEAD. The
# system needs git.
kx_clone() {
  local root=$1 dir=$2
  git clone -q --no-hardlinks "$kx_repo" "$root$dir"
  [[ $(kx_in_root "$root" offline git -C "$dir" rev-parse HEAD) == \
    "$(git -C "$kx_repo" rev-parse HEAD)" ]]
}

# kx_setup_tarball: kx_setup, the tarball of a system with git and what
# scripts/setup.sh installs for HEAD. Its name holds a hash of HEAD's
# scripts/setup.sh and debian/control, the lists it installs from; it is
# made again (the one it replaces removed) when missing, older than the
# base or made from other lists. Writes the setup's output on standard
# output, a line that it is making one on standard error.
kx_setup_tarball() {
  local -a lists=(HEAD:scripts/setup.sh)
  if git -C "$kx_repo" cat-file -e HEAD:debian/control 2> /dev/null; then
    lists+=(HEAD:debian/control)
  fi
  local key root
  key=$(git -C "$kx_repo" show "${lists[@]}" | sha256sum | cut -c1-16)
  kx_setup=$kx_cache/$kx_release-$kx_arch-setup-$key.tar
  if [[ -s $kx_setup && ! $kx_setup -ot $kx_base ]]; then return 0; fi
  echo "installing what scripts/setup.sh installs (kept as $(basename "$kx_setup"))" >&2
  root=$(kx_fresh_root setup)
  {
    kx_apt_install "$root" git
    kx_clone "$root" /root/kxzuzizuv95
    kx_in_root "$root" online bash /root/kxzuzizuv95/scripts/setup.sh
  } 2>&1
  rm -rf "$root/root/kxzuzizuv95"
  tar -C "$root" -cf "$kx_work/setup.tar" .
  kx_remove_root "$root"
  rm -f "$kx_cache/$kx_release-$kx_arch"-setup-*.tar
  mv "$kx_work/setup.tar" "$kx_setup"
}
