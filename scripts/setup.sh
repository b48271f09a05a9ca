#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# only those that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkgconf qt6-base-dev qt6-base-dev-tools libgl-dev
  libfontconfig-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the start-up benchmark's frame watcher: X DAMAGE and XTEST over xcb
  libxcb-damage0-dev libxcb-xtest0-dev
  # the stand-ins for the faces the screens ask for, the same versions on
  # Debian 12 and 13 (the package's Depends name the same)
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-urw-base35
  # tests: a real X server, input, clipboard, screenshots, packaging checks;
  # the fuzz targets' compiler and libFuzzer, the release's own clang
  xvfb xauth xdotool xclip imagemagick clang libclang-rt-dev
  # the real-window test under a window manager, and what it reads of the windows
  openbox x11-utils
  desktop-file-utils appstream dpkg-dev file python3 lintian
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
