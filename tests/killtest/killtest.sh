#!/usr/bin/env bash
# Kill test: `centurion drive --store` plays a script of frames that each save one group
# of entries, and is killed with SIGKILL at a random moment; then the store is checked
# (store_check check): integrity, a whole frame's group, and the last durable commit of
# the commit log or the one in flight. Repeated on the same store file.
#
#   killtest.sh --centurion BIN --checker BIN [--kills N | --long] [--dir DIR] [--seed N]
#
# CI runs 200 kills; --long runs 2000. The figures go to standard output; the exit code
# is 1 when any kill left a corrupt store, a half-applied frame or a lost commit.
set -uo pipefail

kills=200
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
    --dir) dir="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    *) echo "killtest: unknown argument $1" >&2; exit 2 ;;
  esac
done
if [ ! -x "$centurion" ] || [ ! -x "$checker" ]; then
  echo "killtest: --centurion and --checker must name the built programs" >&2
  exit 2
fi
case "$kills" in '' | *[!0-9]*) echo "killtest: --kills takes a whole number" >&2; exit 2 ;; esac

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
[ "$failures" -eq 0 ]
