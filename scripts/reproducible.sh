#!/usr/bin/env bash
# Two builds of the Debian package from this tree's HEAD, with Debian's own
# reprotest: the second with another build path, a clock a year and more
# ahead (faketime), another time zone, another umask and another locale.
# Both must give .deb files of the same bytes; where they differ, diffoscope
# (or diff) shows how. The other variations reprotest knows (user, host
# name, kernel, file order, CPUs...) are left alone: they need privileges
# or file systems a build here does not have.
#
#   bash scripts/reproducible.sh [OUT]    (OUT: default build/reproducible)
#
# Installs what is missing: Debian's reprotest, faketime and diffoscope, tools
# of this check and not of the build, and the build dependencies
# (scripts/setup.sh); through sudo when not run as root. The builds run with
# DEB_BUILD_OPTIONS=nocheck: the tests change no byte of the package.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$here/build/reproducible}
need=()
command -v reprotest > /dev/null || need+=(reprotest)
command -v faketime > /dev/null || need+=(faketime)
command -v diffoscope > /dev/null || need+=(diffoscope-minimal)
if ((${#need[@]})); then
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
bash "$here/scripts/setup.sh"

rm -rf "$out"
mkdir -p "$out/source"
git -C "$here" archive --format=tar --prefix=kxzuzizuv95/ HEAD | tar -C "$out/source" -xf -
jobs=$(nproc)
((jobs > 6)) && jobs=6
cd "$out/source/kxzuzizuv95"
reprotest --store-dir "$out/artifacts" \
  --variations=-all,+build_path,+time,+timezone,+umask,+locales \
  --build-command "DEB_BUILD_OPTIONS='nocheck parallel=$jobs' dpkg-buildpackage --no-sign -b" \
  . '../*.deb' -- null
echo "reproducible: the .deb files of both builds are the same bytes"
