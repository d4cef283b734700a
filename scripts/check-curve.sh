#!/usr/bin/env bash
# Checks the difficulty curve with the simulator's bot over 20 seeded campaigns:
# at the default skill (0.6) missions 1-10 get three stars in at least 90% of the
# runs, missions 91-100 in at most 50%, and every mission is won in at least half
# the runs; at skill 0.3 every one of missions 1-10 is still won in at least half
# the runs. It takes a few seconds on a free machine (the runs play on threads), so
# it is a script to run after a change of the scene or template data, not a test
# of every build. Prints the two curves and exits 1 when a goal is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/centurion}
[ -x "$program" ] || { echo "check-curve: build first (no $program)" >&2; exit 1; }
runs=20

report() { "$program" sim --runs "$runs" --seed 1 --skill "$1" --json 2>/dev/null; }

python3 - <(report 0.6) <(report 0.3) <<'EOF'
import json, sys

default, low = (json.load(open(path)) for path in sys.argv[1:3])
missed = []

def block(report, first):
    return next(b for b in report["curve"] if b["firstMission"] == first)

def show(title, report):
    print(title)
    print("  missions   three stars    won")
    for b in report["curve"]:
        print(f"  {b['firstMission']:>3}-{b['lastMission']:<6} {b['threeStarShare']:>10.0%} {b['winShare']:>7.0%}")

show("skill 0.6", default)
show("skill 0.3", low)
if block(default, 1)["threeStarShare"] < 0.9:
    missed.append("missions 1-10 get three stars in fewer than 90% of the runs at skill 0.6")
if block(default, 91)["threeStarShare"] > 0.5:
    missed.append("missions 91-100 get three stars in more than 50% of the runs at skill 0.6")
for m in default["missions"]:
    if m["won"] * 2 < m["runs"]:
        missed.append(f"{m['mission']} is won in fewer than half the runs at skill 0.6")
for m in low["missions"][:10]:
    if m["won"] * 2 < m["runs"]:
        missed.append(f"{m['mission']} is won in fewer than half the runs at skill 0.3")
for line in missed:
    print("check-curve: " + line, file=sys.stderr)
sys.exit(1 if missed else 0)
EOF
echo "check-curve: the curve holds over $runs runs"
