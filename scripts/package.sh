#!/usr/bin/env bash
# Builds the two Debian packages into build/packages/: centurion (the headless program)
# and centurion-play (the window), from a release build of their own (build/package)
# with the project's release flags, which are Debian's hardening flags; with ccache the
# objects of build/release are reused.
#
#   scripts/package.sh      then: apt install ./build/packages/centurion_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export CCACHE_BASEDIR="$PWD"

build=build/package
out=build/packages
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCENTURION_TESTS=OFF -DCENTURION_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCENTURION_INSTALL_PROGRAM_DIR=games -DCENTURION_SOURCE_DATA=OFF \
  -DCMAKE_CXX_FLAGS= -DCMAKE_EXE_LINKER_FLAGS= >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -rf "$out" && mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$PWD/../../$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
ls "$out"/*.deb
