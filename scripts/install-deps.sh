#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need.
set -euo pipefail

#   scripts/install-deps.sh              everything: the build, the window, CI's tools
#   scripts/install-deps.sh --headless   only what the headless program and its tests need
packages=(build-essential cmake ninja-build pkg-config
          libsqlite3-dev sqlite3 nlohmann-json3-dev libcli11-dev
          libgtest-dev libgmock-dev libbenchmark-dev)
if [ "${1:-}" != "--headless" ]; then
  packages+=(clang-14 libclang-rt-14-dev clang-format-14 clang-tidy-14
             # the function-length check finds functions and their ends with it
             universal-ctags
             # the desktop platform (`centurion play`) and its smoke test under Xvfb
             libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libglm-dev
             # its faces, found through fontconfig and drawn with FreeType
             libfontconfig-dev libfreetype-dev fonts-dejavu-core fonts-bebas-neue
             xvfb xauth libgl1-mesa-dri mesa-utils
             # the Debian packages: man pages, dependencies, checks
             help2man dpkg-dev file lintian desktop-file-utils man-db
             # objects shared between build trees and runs
             ccache)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
