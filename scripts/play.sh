#!/usr/bin/env bash
# Builds the game and opens it in a window (`centurion play`). Where no display is
# available, `centurion play` says so and runs the headless campaign simulator instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target centurion
exec build/release/centurion play "$@"
