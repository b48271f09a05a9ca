# Fresh minimal Debian systems, for scripts/clean-test.sh and any script
# that builds or tests in one. Sourced, it defines:
#
#   kx_clean_init RELEASE [ARCH]   the cache, the work folder and the base
#                                  tarball of that release and architecture
#                                  (default: this machine's), which it makes
#                                  with mmdebstrap (minbase) when missing or
#                                  older than a week; cleans up at exit
#   kx_fresh_root NAME             prints a fresh system unpacked from it
#   kx_in_root ROOT online|offline COMMAND...
#                                  runs a command in it as root
#   kx_apt_install ROOT PACKAGE... installs packages into it
#   kx_remove_root ROOT            removes a system
#
# Environment: KX_CLEAN_CACHE (default /var/cache/kxzuzizuv95-clean) holds
# the tarballs and the packages apt fetched, one folder a release and
# architecture; KX_ARCH the architecture when none is given (mmdebstrap's
# --arch: a foreign one needs qemu-user through binfmt_misc); the mirror is
# this machine's own (scripts/apt-mirror.sh, KX_MIRROR overrides it);
# KX_CLEAN_MMDEBSTRAP_OPTIONS more options for mmdebstrap, separated by
# blanks (e.g. --aptopt=FILE, FILE holding 'Acquire::Check-Valid-Until
# "false";', for a mirror whose testing suite has gone stale). Needs root.

# shellcheck source=apt-mirror.sh
source "$(dirname "${BASH_SOURCE[0]}")/apt-mirror.sh"

kx_clean_init() {
  kx_release=$1
  kx_arch=${2:-${KX_ARCH:-$(dpkg --print-architecture)}}
  kx_cache=${KX_CLEAN_CACHE:-/var/cache/kxzuzizuv95-clean}
  kx_archives=$kx_cache/apt/$kx_release-$kx_arch
  kx_base=$kx_cache/$kx_release-$kx_arch.tar
  mkdir -p "$kx_archives/partial"
  kx_work=$(mktemp -d "$kx_cache/run.XXXXXX")
  trap kx_clean_cleanup EXIT
  if [[ ! -s $kx_base || -n $(find "$kx_base" -mtime +6) ]]; then
    local mirror
    mirror=$(kx_apt_mirror)
    local -a extra=()
    read -r -a extra <<< "${KX_CLEAN_MMDEBSTRAP_OPTIONS:-}"
    rm -f "$kx_base.new"
    mmdebstrap --variant=minbase --arch="$kx_arch" --format=tar "${extra[@]}" \
      "$kx_release" "$kx_base.new" "$mirror"
    mv "$kx_base.new" "$kx_base"
  fi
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
  tar -C "$root" -xf "$kx_base"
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
