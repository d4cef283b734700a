#!/usr/bin/env bash
# Kill test: `centurion drive --store` plays a script of frames that each save one group
# of entries, and is killed with SIGKILL at a random moment; then the store is checked
# (store_check check): integrity, a whole frame's group, and the last durable commit of
# the commit log or the one in flight. Repeated on the same store file.
#
# Then, on the same file: --signals N runs stopped by each of SIGTERM, SIGINT and
# SIGHUP at a random moment, which must exit with 128 + the signal and leave the last
# commit finished and every answered frame on disk; and --pairs N times a second game
# started on the file while a first one plays, which must be refused (exit 1, one line)
# and write nothing, while the first loses no commit. Then the cases of outside.sh:
# --swaps N saves deleted, replaced or damaged in place, mid-run or while the game sits
# idle; --locks N lock files removed under a running game that a second game then
# takes; --pipes N readers of the answers that go away; --startups N stop signals
# during the start of a big (and now and then damaged) save; store names that are no
# regular file; and (as root) planted links and files, unsafe folders, a read-only
# save as scratch users and a full disk.
#
#   killtest.sh --centurion BIN --checker BIN [--kills N | --long] [--signals N]
#               [--pairs N] [--swaps N] [--locks N] [--pipes N] [--startups N]
#               [--dir DIR] [--seed N]
#
# CI runs 200 kills, 10 runs per signal and 10 pairs; --long runs 2000 kills. The figures
# go to standard output; the exit code is 1 when any run lost or damaged anything.
set -uo pipefail

kills=200
signal_runs=0
pairs=0
swaps=0
startups=0
pipes=0
locks=0
centurion=""
checker=""
dir=""
seed=$$
while [ $# -gt 0 ]; do
  case "$1" in
    --centurion) centurion="$2"; shift 2 ;;
    --checker) checker="$2"; shift 2 ;;
    --kills) kills="$2"; shift 2 ;;
    --long) kills=2000; shift ;;
    --signals) signal_runs="$2"; shift 2 ;;
    --pairs) pairs="$2"; shift 2 ;;
    --swaps) swaps="$2"; shift 2 ;;
    --startups) startups="$2"; shift 2 ;;
    --pipes) pipes="$2"; shift 2 ;;
    --locks) locks="$2"; shift 2 ;;
    --dir) dir="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    *) echo "killtest: unknown argument $1" >&2; exit 2 ;;
  esac
done
if [ ! -x "$centurion" ] || [ ! -x "$checker" ]; then
  echo "killtest: --centurion and --checker must name the built programs" >&2
  exit 2
fi
for n in "$kills" "$signal_runs" "$pairs" "$swaps" "$startups" "$pipes" "$locks"; do
  case "$n" in '' | *[!0-9]*) echo "killtest: the counts take whole numbers" >&2; exit 2 ;; esac
done

# On a real disk, so that commits take the time an fsync takes.
if [ -z "$dir" ]; then
  dir="$(mktemp -d "${TMPDIR:-/tmp}/centurion-killtest-XXXXXX")"
  trap 'if [ "${failures:-0}" -eq 0 ]; then rm -rf "$dir"; else echo "killtest: evidence kept in $dir"; fi' EXIT
fi
mkdir -p "$dir"
store="$dir/prefs.db"
rm -f "$store" "$store"-wal "$store"-shm
RANDOM=$seed

before="$("$checker" digest "$store")" || { echo "killtest: cannot read $store" >&2; exit 1; }
corrupt=0 half=0 lost=0 inflight=0 maxLost=0 commits=0 failures=0
frames_per_run=100000  # generations of one run never reach the next run's
start=$SECONDS

for ((kill = 1; kill <= kills; kill++)); do
  from=$((kill * frames_per_run))
  log="$dir/commits.log"
  answers="$dir/answers.txt"
  : >"$log"
  # Most kills land while frames are being committed; some during start-up.
  if ((RANDOM % 10 == 0)); then delay=$((RANDOM % 30)); else delay=$((30 + RANDOM % 220)); fi

  "$checker" script "$from" "$frames_per_run" 2>/dev/null |
    "$centurion" drive --store "$store" --commit-log "$log" >"$answers" 2>/dev/null &
  pid=$!
  sleep "$(printf '0.%03d' "$delay")"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null

  result="$("$checker" check "$store" "$log" "$before" "$answers" "$from")"
  status=$?
  verdict="${result#verdict=}"; verdict="${verdict%% *}"
  digest="${result#*digest=}"; digest="${digest%% *}"
  lostFrames="${result#*lostFrames=}"; lostFrames="${lostFrames%% *}"
  n="${result#*commits=}"; n="${n%% *}"
  commits=$((commits + n))
  [[ "$result" == *"inFlight=1"* ]] && inflight=$((inflight + 1))
  if [ "$status" -ne 0 ]; then
    failures=$((failures + 1))
    case "$verdict" in
      corrupt) corrupt=$((corrupt + 1)) ;;
      half) half=$((half + 1)) ;;
      *) lost=$((lost + 1)) ;;
    esac
    echo "killtest: kill $kill after ${delay} ms: $result"
    keep="$dir/failure-$kill"
    mkdir -p "$keep" && cp -p "$store"* "$log" "$answers" "$keep"/ 2>/dev/null
    # Go on from a store that loads, so that later kills are judged on their own.
    before="$("$checker" digest "$store" 2>/dev/null || echo none)"
    continue
  fi
  ((lostFrames > maxLost)) && maxLost=$lostFrames
  before="$digest"
done

echo "killtest: kills survived $((kills - failures)) of $kills; corrupt stores $corrupt;" \
  "half-applied frames $half; lost commits $lost; frames lost at most $maxLost;" \
  "commits logged $commits; kills with the commit in flight recovered $inflight;" \
  "$((SECONDS - start)) s"

# Judges the store after a clean end of a run begun at frame $1: the status says whether
# the run kept everything, $verdict holds the checker's line. Called in this shell, not
# in a $(...), so that $before moves on to what the store now holds.
judge_stopped() {
  verdict="$("$checker" check "$store" "$log" "$before" "$answers" "$1" stopped)"
  if [ $? -ne 0 ]; then
    before="$("$checker" digest "$store" 2>/dev/null || echo none)"
    return 1
  fi
  before="${verdict#*digest=}"; before="${before%% *}"
  return 0
}

# Starts a game that plays frames from $1 on the store (its stderr to $2, else nowhere)
# under the checker's supervisor, which hands stop signals on to it and records how it
# ended. (A shell without job control would start it with SIGINT ignored; the
# supervisor gives the game the default handling back.) $3 frames (default: more than
# a run reaches), then $4 seconds of no input (the game idle between frames) before
# the input ends.
start_game() {
  rm -f "$dir/status"
  { "$checker" script "$1" "${3:-$frames_per_run}" 2>/dev/null; [ -z "${4:-}" ] || sleep "$4"; } |
    "$checker" supervise "$dir/status" "$centurion" drive --store "$store" --commit-log "$log" \
      >"$answers" 2>"${2:-/dev/null}" &
  pid=$!
}

# Waits until the game has ended and prints its status.
game_status() {
  local tries=0
  wait "$pid" 2>/dev/null
  while [ ! -s "$dir/status" ] && ((tries < 12000)); do
    sleep 0.01
    tries=$((tries + 1))
  done
  cat "$dir/status" 2>/dev/null || echo none
}

# The first "done" line of the commit log, waited for at most 60 s.
wait_for_commit() {
  local tries=0
  while ! grep -q '^done ' "$log" 2>/dev/null && ((tries < 6000)); do
    sleep 0.01
    tries=$((tries + 1))
  done
}

# Opens the next run of a case: frames of its own from $from on, and an empty commit log.
next_run() {
  kill=$((kill + 1))
  from=$((kill * frames_per_run))
  log="$dir/commits.log"
  answers="$dir/answers.txt"
  : >"$log"
}

signal_failures=0 signal_total=0
for sig in TERM INT HUP; do
  number=$(kill -l "$sig")
  for ((run = 1; run <= signal_runs; run++)); do
    next_run
    delay=$((40 + RANDOM % 260))
    start_game "$from"
    sleep "$(printf '0.%03d' "$delay")"
    kill -"$sig" "$pid" 2>/dev/null
    status="$(game_status)"
    signal_total=$((signal_total + 1))
    if ! judge_stopped "$from" || [ "$status" != $((128 + number)) ]; then
      signal_failures=$((signal_failures + 1))
      echo "killtest: SIG$sig after ${delay} ms: exit $status (want $((128 + number))) $verdict"
    fi
  done
done
[ "$signal_runs" -gt 0 ] &&
  echo "killtest: signal stops kept the last frame $((signal_total - signal_failures)) of $signal_total" \
    "(TERM, INT, HUP $signal_runs each)"

# The same signal twice: the second ends the game at once, and the store is as after a
# kill (whole, the last durable commit or the one in flight).
twice_failures=0 twice_total=0
for sig in TERM INT HUP; do
  number=$(kill -l "$sig")
  for ((run = 1; run <= (signal_runs + 2) / 3; run++)); do
    next_run
    start_game "$from"
    wait_for_commit
    sleep "$(printf '0.%03d' $((RANDOM % 100)))"
    kill -"$sig" "$pid" 2>/dev/null
    kill -"$sig" "$pid" 2>/dev/null
    status="$(game_status)"
    twice_total=$((twice_total + 1))
    verdict="$("$checker" check "$store" "$log" "$before" "$answers" "$from")"
    judged=$?
    before="$("$checker" digest "$store" 2>/dev/null || echo none)"
    if [ "$judged" -ne 0 ] || [ "$status" != $((128 + number)) ]; then
      twice_failures=$((twice_failures + 1))
      echo "killtest: SIG$sig twice: exit $status (want $((128 + number))) $verdict"
    fi
  done
done
[ "$signal_runs" -gt 0 ] &&
  echo "killtest: signals sent twice ended the game with a whole store $((twice_total - twice_failures))" \
    "of $twice_total"
signal_failures=$((signal_failures + twice_failures))

pair_failures=0 second_writes=0
for ((pair = 1; pair <= pairs; pair++)); do
  next_run
  start_game "$from"
  wait_for_commit  # the first game holds the file
  sleep "$(printf '0.%03d' $((RANDOM % 150)))"
  : >"$dir/second.log"
  "$checker" script $((from + frames_per_run / 2)) 50 2>/dev/null |
    "$centurion" drive --store "$store" --commit-log "$dir/second.log" >"$dir/second.out" 2>"$dir/second.err"
  second=$?
  kill -TERM "$pid" 2>/dev/null
  first="$(game_status)"
  problem=""
  [ "$first" = 143 ] || problem="the first game exited $first, not 143;"
  [ "$second" -eq 1 ] || problem="the second game exited $second, not 1;"
  [ "$(wc -l <"$dir/second.err")" -eq 1 ] && grep -q "in use by another running game" "$dir/second.err" ||
    problem="$problem the second game did not say in one line why: $(head -c 300 "$dir/second.err");"
  if [ -s "$dir/second.log" ] || [ -s "$dir/second.out" ]; then
    second_writes=$((second_writes + 1))
    problem="$problem the second game ran or committed;"
  fi
  judge_stopped "$from" || problem="$problem the first game lost a commit: $verdict"
  if [ -n "$problem" ]; then
    pair_failures=$((pair_failures + 1))
    echo "killtest: pair $pair: $problem"
  fi
done
[ "$pairs" -gt 0 ] &&
  echo "killtest: pairs of games on one file $pairs; second games that wrote $second_writes;" \
    "pairs with a lost commit or a wrong refusal $pair_failures"

failures=$((failures + signal_failures + pair_failures))

source "$(dirname "$0")/outside.sh"
[ "$swaps" -gt 0 ] && run_swaps "$swaps"
[ "$locks" -gt 0 ] && run_lock_removals "$locks"
[ "$pipes" -gt 0 ] && run_broken_pipes "$pipes"
[ "$startups" -gt 0 ] && run_startup_signals "$startups"
run_odd_names
run_other_users
run_full_disk
[ "$failures" -eq 0 ]
