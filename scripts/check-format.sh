#!/usr/bin/env bash
# Fails when a C++ file of the tree is not formatted as .clang-format says
# (fix with: clang-format -i FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
format="$(command -v clang-format-14 || command -v clang-format)"
git ls-files '*.cpp' '*.h' | xargs "$format" --dry-run -Werror
echo "format: clean"
