#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour sanitizers) and
# runs each for a bounded time on its seed corpus (tests/fuzz/corpus/<target>/, left
# unchanged: new inputs go to a scratch corpus). Fails on any crash, leak, timeout or
# sanitizer report; the failing input is kept under the build directory.
#
#   scripts/fuzz.sh [TARGET...]      (default: every target)
#   FUZZ_SECONDS=60   seconds per target (default 60, or 30 on fewer than 4 cores)
# The build is the `fuzz` preset (build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

default_seconds=60
[ "$(nproc)" -ge 4 ] || default_seconds=30
seconds="${FUZZ_SECONDS:-$default_seconds}"
build=build/fuzz
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(line_parser driver scene store_open)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
summary=()
for target in "${targets[@]}"; do
  work="$build/fuzz-work/$target"
  rm -rf "$work" && mkdir -p "$work/corpus" "$work/artifacts"
  # Scratch files of the targets, in memory when possible; removed even after a crash.
  scratch="$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/centurion-fuzz-XXXXXX")"
  dict=()
  case "$target" in
    line_parser | driver) dict=(-dict=tests/fuzz/driver.dict) ;;
    scene) dict=(-dict=tests/fuzz/scene.dict) ;;
  esac
  echo "fuzz: $target for ${seconds} s"
  set +e
  # A fixed seed keeps runs alike, though not identical: how far a run gets depends on the
  # machine's speed, and coverage feedback varies a little between runs. Set FUZZ_SEED to
  # explore other inputs by hand, and FUZZ_SECONDS to go further.
  TMPDIR="$scratch" "$build/tests/fuzz/fuzz_$target" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" \
    -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" "${dict[@]}" \
    "$work/corpus" "tests/fuzz/corpus/$target" >"$work/log.txt" 2>&1
  status=$?
  set -e
  rm -rf "$scratch"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log.txt" | tail -1)"
  if [ "$status" -ne 0 ] || grep -qE "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:" "$work/log.txt"; then
    failed+=("$target")
    echo "fuzz: $target FAILED (exit $status); log: $work/log.txt; inputs: $work/artifacts/"
    grep -E -m 20 "ERROR|runtime error|invariant broken|SUMMARY|Test unit written" "$work/log.txt" || tail -20 "$work/log.txt"
  fi
  summary+=("$target: ${runs:-?} inputs")
done

echo "fuzz: ${summary[*]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failing targets: ${failed[*]}"
  exit 1
fi
