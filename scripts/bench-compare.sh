#!/usr/bin/env bash
# Builds a base commit (the previous one unless named) and the working tree side by
# side in release, runs today's benchmarks and the headless campaign on both, turn
# about, pinned to one core, and prints each median with the ratio today/base.
#
# Usage: scripts/bench-compare.sh [BASE] [-r REPETITIONS] [-c CORE] [-f FILTER]
#   BASE         a commit (default HEAD~1)
#   -r N         repetitions of each benchmark and of the campaign (default 5)
#   -c CORE      the core to pin to (default: the last one)
#   -f REGEX     only the benchmarks whose name matches
#
# Both sides run the same benchmark code: today's bench/ is copied into the base's
# tree, so a figure measured today is measured the same way on the base. A benchmark
# that the base cannot build shows "n/a" there. Times are processor time, or for the
# benchmarks that time themselves (spawns, routines) the time they measured; the
# campaign's figure is frames per second of processor time, so there a ratio above 1
# is the better one. Processor time keeps a busy machine from skewing the ratios.
set -euo pipefail

root=$(git rev-parse --show-toplevel)
base=HEAD~1
reps=5
core=$(($(nproc) - 1))
filter=.
while [ $# -gt 0 ]; do
  case "$1" in
    -r) reps=$2; shift 2 ;;
    -c) core=$2; shift 2 ;;
    -f) filter=$2; shift 2 ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) base=$1; shift ;;
  esac
done

benches=(bench_mission_frame bench_routines bench_spawn)
sha=$(git -C "$root" rev-parse --short "$base")
work=$root/build/compare
base_src=$work/src-$sha
base_build=$work/base-$sha
today_build=$root/build/release  # the release preset's tree
jobs=${JOBS:-6}
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$core")

echo "base $sha ($(git -C "$root" log -1 --format=%s "$sha" | cut -c1-70))"
echo "today: the working tree at $(git -C "$root" rev-parse --short HEAD)$(git -C "$root" diff --quiet HEAD || echo ', with changes')"

# The base's sources with today's benchmarks.
if [ ! -d "$base_src" ]; then
  mkdir -p "$base_src"
  git -C "$root" archive "$sha" | tar -x -C "$base_src"
fi
rm -rf "$base_src/bench"
cp -r "$root/bench" "$base_src/bench"

build() {  # build SRC DIR: configures a release tree and builds what can be built
  local src=$1 dir=$2
  cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$dir" -j "$jobs" --target centurion >/dev/null
  for b in "${benches[@]}"; do
    cmake --build "$dir" -j "$jobs" --target "$b" >/dev/null 2>&1 || echo "  $b does not build in $dir" >&2
  done
}
echo "building the base in $base_build and today in $today_build ..."
build "$base_src" "$base_build"
(cd "$root" && cmake --preset release >/dev/null)
build "$root" "$today_build"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# run_bench BINARY FILE: "name median unit" lines of one benchmark program.
run_bench() {
  local bin=$1 csv=$2
  [ -x "$bin" ] || return 0
  "${pin[@]}" "$bin" --benchmark_filter="$filter" --benchmark_repetitions="$reps" \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /_median"?$/ {
      n = $1; gsub(/"/, "", n); sub(/_median$/, "", n)
      print n, (n ~ /manual_time/ ? $3 : $4), $5 }' >"$csv"
}

for b in "${benches[@]}"; do
  run_bench "$base_build/bench/$b" "$out/base-$b"
  run_bench "$today_build/bench/$b" "$out/today-$b"
done

# The 100-mission campaign, turn about: its frames over the processor time it took.
campaign() {
  local frames
  { TIMEFORMAT='%U %S'; time "${pin[@]}" "$1/centurion" sim --memory >"$out/sim" 2>/dev/null; } 2>"$out/time"
  frames=$(sed -n 's/.*simulated *\([0-9]*\) frames.*/\1/p' "$out/sim")
  awk -v f="$frames" '{ print f / ($1 + $2) }' "$out/time"
}
for _ in $(seq "$reps"); do
  campaign "$base_build" >>"$out/base-campaign"
  campaign "$today_build" >>"$out/today-campaign"
done

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

printf '\n%-48s %14s %14s %9s\n' "median" "base" "today" "today/base"
for b in "${benches[@]}"; do
  [ -s "$out/today-$b" ] || continue
  while read -r name time unit; do
    was=$(awk -v n="$name" '$1 == n { print $2 }' "$out/base-$b" 2>/dev/null || true)
    if [ -n "$was" ]; then
      printf '%-48s %11.3f %-2s %11.3f %-2s %9.3f\n' "$name" "$was" "$unit" "$time" "$unit" \
        "$(awk -v a="$time" -v b="$was" 'BEGIN { print (b > 0 ? a / b : 0) }')"
    else
      printf '%-48s %14s %11.3f %-2s %9s\n' "$name" "n/a" "$time" "$unit" "-"
    fi
  done <"$out/today-$b"
done
was=$(median <"$out/base-campaign")
now=$(median <"$out/today-campaign")
printf '%-48s %14.0f %14.0f %9.3f\n' "campaign, frames/s (higher is better)" "$was" "$now" \
  "$(awk -v a="$now" -v b="$was" 'BEGIN { print (b > 0 ? a / b : 0) }')"
