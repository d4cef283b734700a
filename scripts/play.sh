#!/usr/bin/env bash
# Builds the game and plays its main job headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target centurion
exec build/release/centurion drive < data/demo.drive
