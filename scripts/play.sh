#!/usr/bin/env bash
# Builds the game and opens it in a window (`centurion play`). Installs only what
# building and playing need, and builds only the programs (build/play), not the tests.
# Where no display is available, `centurion play` says so and runs the headless
# campaign simulator instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --play
export CCACHE_BASEDIR="$PWD"
cmake --preset play >/dev/null
cmake --build --preset play -j "$(nproc)"
exec build/play/centurion play "$@"
