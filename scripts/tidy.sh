#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy, every finding an error) against a build
# tree's compile commands (default build/release, configured by scripts/test.sh).
#
#   scripts/tidy.sh [FILE...]   the given files
#   TIDY_FILES=all              every source file of the layers
#   TIDY_FILES=some             a fixed set that covers each layer and its headers, plus
#                               the files the latest commit touched
# The default is all on 8 cores or more, some on fewer, so a small CI machine stays fast.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${TIDY_BUILD_DIR:-build/release}"
tidy="$(command -v clang-tidy-14 || command -v clang-tidy)"
[ -f "$build/compile_commands.json" ] || {
  echo "tidy: no $build/compile_commands.json: configure the build first" >&2
  exit 1
}

layers=(apps desktop game runtime)
mapfile -t every < <(git ls-files "${layers[@]/%//*.cpp}")
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  mode="${TIDY_FILES:-$([ "$(nproc)" -ge 8 ] && echo all || echo some)}"
  if [ "$mode" = all ]; then
    files=("${every[@]}")
  else
    # Files that between them include most headers of each layer.
    files=(game/RegisterGame.cpp runtime/World.cpp runtime/Runtime.cpp runtime/store/SqliteBackend.cpp
           runtime/store/PrefStore.cpp apps/drive/Session.cpp apps/drive/SceneCommands.cpp apps/sim/Campaign.cpp
           apps/launch/PlayLauncher.cpp apps/play/PlayCommand.cpp desktop/DesktopGame.cpp)
    changed="$(git diff --name-only --diff-filter=AM HEAD~1 HEAD -- "${layers[@]/%//*.cpp}" 2>/dev/null || true)"
    [ -n "$changed" ] && mapfile -t -O "${#files[@]}" files <<<"$changed"
  fi
fi
# Only files this build compiles (the desktop may be off); each once.
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | while read -r f; do
  [ -f "$f" ] && grep -q "\"file\": \"$PWD/$f\"" "$build/compile_commands.json" && echo "$f"
done)
echo "tidy: ${#files[@]} files"
# Each clang-tidy run writes its own log: runs side by side sharing one file mixed
# their lines ("58 warning 29 warnings generated"), which read as a finding.
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
status=0
printf '%s\n' "${files[@]}" | xargs -r -P "$(nproc)" -n 2 bash -c \
  'logs=$1 tidy=$2 build=$3; shift 3; "$tidy" -p "$build" --quiet "$@" >"$(mktemp "$logs/XXXXXX")" 2>&1' \
  run "$logs" "$tidy" "$build" || status=$?
# clang-tidy's own counts are noise; anything else is a finding.
if cat "$logs"/* | grep -vE '^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Use -system-headers' | grep . ||
  [ "$status" -ne 0 ]; then
  echo "tidy: findings above (exit $status)" >&2
  exit 1
fi
echo "tidy: clean"
