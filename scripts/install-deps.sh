#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need.
#
#   scripts/install-deps.sh              everything: the build, the window, the tests, CI's tools
#   scripts/install-deps.sh --play       only what building and playing the game in a window needs
#   scripts/install-deps.sh --headless   only what the headless program and its tests need
set -euo pipefail

# The headless program: compiler, build tools, the libraries it links.
build=(build-essential cmake ninja-build pkg-config
       libsqlite3-dev nlohmann-json3-dev libcli11-dev)
# The window (`centurion play`): SDL2, OpenGL through libepoxy, Dear ImGui, sound, fonts.
window=(libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libglm-dev libgl1-mesa-dri libopenal-dev
        # its faces, found through fontconfig and drawn with FreeType
        libfontconfig-dev libfreetype-dev fonts-dejavu-core fonts-bebas-neue)
# The tests and benchmarks.
tests=(sqlite3 libgtest-dev libgmock-dev libbenchmark-dev)
# CI and the checks around the code.
tools=(clang-14 libclang-rt-14-dev clang-format-14 clang-tidy-14
       # the function-length check finds functions and their ends with it
       universal-ctags
       # the window's tests under Xvfb
       xvfb xauth mesa-utils
       # the Debian packages: man pages, dependencies, checks, the clean root
       help2man dpkg-dev file lintian desktop-file-utils appstream man-db debootstrap
       # objects shared between build trees and runs
       ccache)

case "${1:-}" in
  --headless) packages=("${build[@]}" "${tests[@]}") ;;
  --play) packages=("${build[@]}" "${window[@]}") ;;
  "") packages=("${build[@]}" "${window[@]}" "${tests[@]}" "${tools[@]}") ;;
  *)
    echo "usage: scripts/install-deps.sh [--play | --headless]" >&2
    exit 2
    ;;
esac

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
