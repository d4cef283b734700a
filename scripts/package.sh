#!/usr/bin/env bash
# Builds the two Debian packages into build/packages/: centurion (the headless program)
# and centurion-play (the window). The release build is compiled with Debian's hardening
# flags in its own tree, build/package.
#
#   scripts/package.sh      then: apt install ./build/packages/centurion_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=build/package
out=build/packages
# Debian's flags (fortified functions, stack protector, relro and bind-now), on top of
# the project's own; -O2 is the release level already.
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS | sed 's/-O2//; s/-g / /') $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCENTURION_TESTS=OFF -DCENTURION_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCENTURION_INSTALL_PROGRAM_DIR=games -DCENTURION_SOURCE_DATA=OFF \
  -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -rf "$out" && mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$PWD/../../$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
ls "$out"/*.deb
