#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need:
# debian/control's Build-Depends (the one list of them), through
# `apt-get build-dep` on this tree, which also brings build-essential. Does
# nothing when dpkg-checkbuilddeps finds them all installed. Uses sudo when
# not run as root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if command -v dpkg-checkbuilddeps > /dev/null && dpkg-checkbuilddeps 2> /dev/null; then
  exit 0
fi
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
echo "Installing the build dependencies of debian/control"
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get build-dep -y --no-install-recommends ./
