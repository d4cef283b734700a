#!/usr/bin/env bash
# Builds a base commit (the previous one unless named) and the working tree side by
# side in release, runs today's benchmarks and the headless campaign on both, turn
# about, pinned to one core, and prints each median with the ratio today/base.
#
# Usage: scripts/bench-compare.sh [BASE] [-r REPETITIONS] [-c CORE] [-f FILTER] [-t SECONDS]
#   BASE         a commit (default HEAD~1)
#   -r N         repetitions of each benchmark and of the campaign (default 5)
#   -c CORE      the core to pin to (default: the last one)
#   -f REGEX     only the benchmarks whose name matches
#   -t SECONDS   the longest one benchmark program may run on one side (default 300)
#
# Both sides run the same benchmark code: today's bench/ (and web/bench/, which it
# builds) is copied into the base's tree, so a figure measured today is measured the
# same way on the base. A benchmark that the base cannot build shows "n/a" there; a
# benchmark program that fails, or outlasts its time, on either side is named and
# left out, and the ratios of the others are printed. Times are processor time, or
# for the benchmarks that time themselves (spawns, routines) the time they measured.
# The campaign's figures (all 100 missions, and missions 1-10, where loading the
# scenes weighs more) are frames per second of processor time, start-up included,
# so there a ratio above 1 is the better one. Processor time keeps a busy machine
# from skewing the ratios.
set -euo pipefail

root=$(git rev-parse --show-toplevel)
base=HEAD~1
reps=5
core=$(($(nproc) - 1))
filter=.
limit=300
while [ $# -gt 0 ]; do
  case "$1" in
    -r) reps=$2; shift 2 ;;
    -c) core=$2; shift 2 ;;
    -f) filter=$2; shift 2 ;;
    -t) limit=$2; shift 2 ;;
    -h|--help) sed -n '2,22p' "$0"; exit 0 ;;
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

echo "base $sha ($(git -C "$root" log -1 --format=%s "$sha" | cut -c1-70))"
echo "today: the working tree at $(git -C "$root" rev-parse --short HEAD)$(git -C "$root" diff --quiet HEAD || echo ', with changes')"

# The base's sources with today's benchmarks.
if [ ! -d "$base_src" ]; then
  mkdir -p "$base_src"
  git -C "$root" archive "$sha" | tar -x -C "$base_src"
fi
rm -rf "$base_src/bench"
cp -r "$root/bench" "$base_src/bench"
# The web build's program of the same frames is a benchmark here too.
if [ -d "$root/web/bench" ]; then
  mkdir -p "$base_src/web"
  rm -rf "$base_src/web/bench"
  cp -r "$root/web/bench" "$base_src/web/bench"
fi

build() {  # build SRC DIR: configures a release tree and builds what can be built
  local src=$1 dir=$2
  cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$dir" -j "$jobs" --target centurion >/dev/null
  for b in "${benches[@]}"; do
    if ! cmake --build "$dir" -j "$jobs" --target "$b" >/dev/null 2>&1; then
      echo "  $b does not build in $dir" >&2
      rm -f "$dir/bench/$b"  # an older build of it would pass for this one
    fi
  done
}
echo "building the base in $base_build and today in $today_build ..."
build "$base_src" "$base_build"
(cd "$root" && cmake --preset release >/dev/null)
build "$root" "$today_build"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# From here on this shell and all it starts run on the one core; pinned once, so no
# pinning program's own start is timed with a campaign.
command -v taskset >/dev/null && taskset -cp "$core" $$ >/dev/null

# run_bench BINARY FILE: "name median unit" lines of one benchmark program, read from
# its JSON report (the CSV reporter refuses benchmarks whose counters differ). Nothing
# for a program that is not there or has no benchmark the filter matches; otherwise
# its exit status (124: out of time).
run_bench() {
  local bin=$1 lines=$2 report=$out/report.json status=0
  [ -x "$bin" ] || return 0
  timeout "$limit" "$bin" --benchmark_filter="$filter" --benchmark_repetitions="$reps" \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$report" 2>/dev/null || status=$?
  [ "$status" = 0 ] || return "$status"
  [ -s "$report" ] || return 0  # none of its benchmarks matches the filter
  python3 - "$report" >"$lines" <<'EOF_PY'
import json, sys
for run in json.load(open(sys.argv[1]))["benchmarks"]:
    if run.get("aggregate_name") != "median":
        continue
    name = run["run_name"]
    # The benchmarks that time themselves report their own time as real time.
    print(name, run["real_time"] if "manual_time" in name else run["cpu_time"], run["time_unit"])
EOF_PY
}

for b in "${benches[@]}"; do
  for side in base today; do
    bin=$base_build/bench/$b
    [ "$side" = today ] && bin=$today_build/bench/$b
    status=0
    run_bench "$bin" "$out/$side-$b" || status=$?
    if [ "$status" != 0 ]; then
      why="failed (exit status $status)"
      [ "$status" = 124 ] && why="ran past $limit s"
      echo "  $b $why on the $side side: left out" >&2
      rm -f "$out/base-$b" "$out/today-$b"
      break
    fi
  done
done

# A campaign, turn about: its frames over the processor time the process took.
campaign() {  # campaign BUILD_DIR SIM_ARGUMENTS...
  local frames
  { TIMEFORMAT='%3U %3S'; time "$1/centurion" sim --memory "${@:2}" >"$out/sim" 2>/dev/null; } 2>"$out/time"
  frames=$(sed -n 's/.*simulated *\([0-9]*\) frames.*/\1/p' "$out/sim")
  awk -v f="$frames" '{ print f / ($1 + $2) }' "$out/time"
}
for _ in $(seq "$reps"); do
  campaign "$base_build" >>"$out/base-campaign"
  campaign "$today_build" >>"$out/today-campaign"
  campaign "$base_build" --missions 1-10 >>"$out/base-campaign-10"
  campaign "$today_build" --missions 1-10 >>"$out/today-campaign-10"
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
campaign_row() {  # campaign_row LABEL FILE_SUFFIX
  local was now
  was=$(median <"$out/base-$2")
  now=$(median <"$out/today-$2")
  printf '%-48s %14.0f %14.0f %9.3f\n' "$1" "$was" "$now" \
    "$(awk -v a="$now" -v b="$was" 'BEGIN { print (b > 0 ? a / b : 0) }')"
}
campaign_row "campaign, frames/s (higher is better)" campaign
campaign_row "missions 1-10, frames/s (higher is better)" campaign-10
