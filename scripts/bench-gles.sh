#!/usr/bin/env bash
# Frame time of the window on OpenGL ES 3.0 against desktop OpenGL 3.3, in one run:
# under Xvfb with Mesa's software renderer, the same seeded mission is played on each
# in turn (the order swapped every round, so neither always runs on a warmer machine),
# and each run's median frame and render times are taken from the driver's `stats`.
# Prints the median of each side's run medians and the ratio ES / desktop, and the
# same for the processor time of a whole run (start-up and menu included), which a
# busy machine skews less than the wall-clock frame times.
#
#   scripts/bench-gles.sh [-r ROUNDS] [-s WIDTHxHEIGHT] [-q QUALITY] [-- PLAY OPTIONS...]
#     -r N     rounds, each one run on each context (default 7)
#     -s WxH   the window size (default 2400x1080, a phone's)
#     -q Q     the quality level 0..5 (default 2)
#   Options after -- go to every `centurion play` (e.g. --safe-area 132,0,48,63).
#   SDL_OPENGL_ES_DRIVER=1 in the environment makes the ES context through EGL. The ES
#   context is exactly 3.0, as the game asks (Mesa would give 3.2), as in the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=7
size=2400x1080
quality=2
while [ $# -gt 0 ]; do
  case "$1" in
    -r) rounds=$2; shift 2 ;;
    -s) size=$2; shift 2 ;;
    -q) quality=$2; shift 2 ;;
    --) shift; break ;;
    -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
    *) echo "bench-gles: unknown argument $1" >&2; exit 2 ;;
  esac
done
width="${size%x*}"
height="${size#*x}"
if [[ ! -x build/release/centurion ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j 5 --target centurion
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A second of warm-up (textures, shaders, the first spawns), then four seconds of the
# fight measured while the view turns.
cat >"$work/mission.drive" <<EOF
pref set SelectedQuality int $quality
load MainMenu
advance 0.2
mission "Mission 1"
advance 1
stats
look 15 -3
advance 1
look -25 -2
advance 1
look 40 -5
advance 1
look 0 -1
advance 1
stats
EOF

run() {  # run KIND [OPTIONS...]: appends "frameMs renderMs cpuSeconds context" to $work/KIND
  local kind=$1
  shift
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=3.0 \
    xvfb-run -a -s "-screen 0 ${width}x${height}x24" /usr/bin/time -f "%U %S" -o "$work/cpu" \
    build/release/centurion play --memory --no-links --width "$width" --height "$height" --dt 0.05 \
    "$@" --drive "$work/mission.drive" >"$work/answers"
  python3 - "$work/answers" "$work/cpu" "$kind" >>"$work/$kind" <<'PY'
import json, sys
last = json.loads(open(sys.argv[1]).read().splitlines()[-1])
if not last.get("ok") or "frameMedianMs" not in last:
    sys.exit("bench-gles: the %s run failed: %s" % (sys.argv[3], last))
cpu = sum(float(v) for v in open(sys.argv[2]).read().split()[-2:])
print(last["frameMedianMs"], last["renderMedianMs"], cpu, json.dumps(last["gl"]))
PY
}

for ((i = 0; i < rounds; ++i)); do
  if ((i % 2 == 0)); then
    run gl "$@"
    run es --gles "$@"
  else
    run es --gles "$@"
    run gl "$@"
  fi
  echo "round $((i + 1))/$rounds done" >&2
done

python3 - "$work/gl" "$work/es" "$size" "$quality" <<'PY'
import statistics, sys
def side(path):
    rows = [line.split(" ", 3) for line in open(path).read().splitlines()]
    return ([float(r[0]) for r in rows], [float(r[1]) for r in rows], [float(r[2]) for r in rows],
            rows[0][3].strip('"'))
gl_frame, gl_render, gl_cpu, gl_name = side(sys.argv[1])
es_frame, es_render, es_cpu, es_name = side(sys.argv[2])
print("%s, quality %s, %d runs each" % (sys.argv[3], sys.argv[4], len(gl_frame)))
print("desktop: %s" % gl_name)
print("ES:      %s" % es_name)
for what, gl, es in (("frame ms", gl_frame, es_frame), ("render ms", gl_render, es_render),
                     ("run cpu s", gl_cpu, es_cpu)):
    g, e = statistics.median(gl), statistics.median(es)
    print("%-9s median: desktop %.2f  ES %.2f  ratio ES/desktop %.3f" % (what, g, e, e / g))
PY
