#!/usr/bin/env bash
# Checks the difficulty curve with the simulator's bot over 20 seeded campaigns:
# at the default skill (0.6) missions 1-10 get three stars in at least 90% of the
# runs, missions 91-100 in at most 50%, and every mission is won in at least half
# the runs; at skill 0.3 every one of missions 1-10 is still won in at least half
# the runs; and the shop matters: a bot that never buys (--no-shopping) wins missions
# 81-100 with three stars at most half as often as the one that shops. It takes a
# few seconds on a free machine (the runs play on threads); CI runs it after the
# suites. Prints the curves and exits 1 when a goal is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/centurion}
[ -x "$program" ] || { echo "check-curve: build first (no $program)" >&2; exit 1; }
runs=20

report() { "$program" sim --runs "$runs" --seed 1 --skill "$@" --json 2>/dev/null; }

python3 - <(report 0.6) <(report 0.3) <(report 0.6 --no-shopping) <<'EOF'
import json, sys

default, low, frugal = (json.load(open(path)) for path in sys.argv[1:4])
missed = []

def block(report, first):
    return next(b for b in report["curve"] if b["firstMission"] == first)

def show(title, report):
    print(title)
    print("  missions   three stars    won   earned    spent  balance after")
    for b in report["curve"]:
        print(f"  {b['firstMission']:>3}-{b['lastMission']:<6} {b['threeStarShare']:>10.0%} {b['winShare']:>7.0%}"
              f" {b['earned']:>8.0f} {b['spent']:>8.0f} {b['moneyAtEnd']:>14.0f}")

def three_stars(report, first, last):
    plays = [m for m in report["missions"] if first <= int(m["mission"][7:]) <= last]
    return sum(m["stars"][3] for m in plays) / max(1, sum(m["runs"] for m in plays))

show("skill 0.6", default)
show("skill 0.3", low)
show("skill 0.6, never buying", frugal)
shopping, never = three_stars(default, 81, 100), three_stars(frugal, 81, 100)
print(f"missions 81-100 with three stars: {shopping:.0%} shopping, {never:.0%} never buying")
if never * 2 > shopping:
    missed.append("a bot that never buys three-stars missions 81-100 more than half as often as one that shops")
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
