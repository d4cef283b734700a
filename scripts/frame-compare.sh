#!/usr/bin/env bash
# Frame time of the window, two builds turn about: each round starts every binary once
# under Xvfb with Mesa's software renderer, opens a mission at quality 2 with 20
# enemies standing in view, and reads the `stats` of its first frame (the scene's
# generated textures included) and of the frames after it has settled. Prints every
# round, then the medians over the rounds and the ratio new/old.
#
# Usage: scripts/frame-compare.sh OLD_BINARY [NEW_BINARY] [options]
#   NEW_BINARY   default: build/release/centurion
#   -r N         rounds (default 5)
#   -n N         frames measured per run (default 300)
#   -m NAME      mission (default "Mission 1"); -H DEGREES the heading that faces its
#                spawner (default 91, Mission 1's)
#   -s WxH       window size (default 1280x720)
#   -t N         the software renderer's threads, LP_NUM_THREADS (default 4)
#   -c CPUS      pin both to these cores with taskset (e.g. 10-14; default: not pinned)
#   -k DIR       keep each run's last screenshot in DIR (old-N.png, new-N.png)
set -euo pipefail
cd "$(dirname "$0")/.."

old=""
new=build/release/centurion
rounds=5
frames=300
mission="Mission 1"
heading=91
size=1280x720
threads=4
cpus=""
keep=""
positional=()
while [ $# -gt 0 ]; do
  case "$1" in
    -r) rounds=$2; shift 2 ;;
    -n) frames=$2; shift 2 ;;
    -m) mission=$2; shift 2 ;;
    -H) heading=$2; shift 2 ;;
    -s) size=$2; shift 2 ;;
    -t) threads=$2; shift 2 ;;
    -c) cpus=$2; shift 2 ;;
    -k) keep=$2; shift 2 ;;
    -h|--help) sed -n '2,19p' "$0"; exit 0 ;;
    *) positional+=("$1"); shift ;;
  esac
done
[ ${#positional[@]} -ge 1 ] || { sed -n '2,19p' "$0"; exit 2; }
old=${positional[0]}
[ ${#positional[@]} -ge 2 ] && new=${positional[1]}
for b in "$old" "$new"; do [ -x "$b" ] || { echo "not a program: $b" >&2; exit 2; }; done
[ -n "$keep" ] && mkdir -p "$keep"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The script both builds understand: quality 2, no spawning and no acting (the 20
# enemies stand where they were placed), the view turned to them, a settling pause.
{
  echo "mission \"$mission\""
  echo "call Setting_script.SetQuality 2"
  echo "ai off"
  for _ in $(seq 20); do echo spawn; done
  echo "look $heading 0"
  echo "stats"
  echo "frames 1"
  echo "stats"
  echo "advance 4"
  echo "stats"
  echo "frames $frames"
  echo "stats"
  echo "screenshot $work/shot.png"
  echo "quit"
} >"$work/drive.txt"

pin=()
[ -n "$cpus" ] && pin=(taskset -c "$cpus")

# run BINARY: "first median p99 logic" of one run, in milliseconds.
run() {
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy LP_NUM_THREADS=$threads \
    "${pin[@]}" xvfb-run -a -s "-screen 0 2560x1080x24" \
    "$1" play --width "${size%x*}" --height "${size#*x}" --drive "$work/drive.txt" 2>/dev/null |
    grep '"frameMedianMs"' | sed -n '2p;4p' |
    sed 's/.*"frameMedianMs":\([0-9.]*\),"frameP99Ms":\([0-9.]*\).*"logicMedianMs":\([0-9.]*\).*/\1 \2 \3/' |
    tr '\n' ' ' | awk 'NF == 6 { print $1, $4, $5, $6 } NF != 6 { print "failed" }'
}

printf '%-6s %-4s %10s %12s %10s %10s\n' round side "first ms" "median ms" "p99 ms" "logic ms"
for r in $(seq "$rounds"); do
  # Turn about: odd rounds start with the old build, even ones with the new.
  sides=(old new)
  [ $((r % 2)) -eq 0 ] && sides=(new old)
  for side in "${sides[@]}"; do
    bin=$old
    [ "$side" = new ] && bin=$new
    figures=$(run "$bin")
    [ "$figures" = failed ] && { echo "run of $bin failed" >&2; exit 1; }
    echo "$figures" >>"$work/$side"
    # shellcheck disable=SC2086
    printf '%-6s %-4s %10.2f %12.2f %10.2f %10.3f\n' "$r" "$side" $figures
    [ -n "$keep" ] && cp "$work/shot.png" "$keep/$side-$r.png"
  done
done

median() {  # median of column $1 of file $2
  awk -v c="$1" '{ print $c }' "$2" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
printf '\n%-22s %10s %10s %10s\n' "median of $rounds rounds" old new new/old
for c in 2 3 1 4; do
  case $c in 1) name="first frame ms" ;; 2) name="frame median ms" ;; 3) name="frame p99 ms" ;; 4) name="logic median ms" ;; esac
  a=$(median "$c" "$work/old")
  b=$(median "$c" "$work/new")
  printf '%-22s %10.3f %10.3f %10.3f\n' "$name" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { print (a > 0 ? b / a : 0) }')"
done
