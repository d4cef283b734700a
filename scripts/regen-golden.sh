#!/usr/bin/env bash
# Writes tests/golden/campaign.json: the simulator's result of the seeded
# 100-mission campaign that the golden test compares against, without the
# wall-clock time. Run it after a change that is meant to change outcomes, and
# look at the diff before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/centurion}
[ -x "$program" ] || { echo "regen-golden: build first (no $program)" >&2; exit 1; }
"$program" sim --missions 1-100 --seed 7 --skill 0.6 --json --jobs 1 |
  python3 -c 'import json, sys
result = json.load(sys.stdin)
result.pop("wallSeconds", None)
sys.stdout.write(json.dumps(result, indent=1, sort_keys=True) + "\n")' >tests/golden/campaign.json.new
mv tests/golden/campaign.json.new tests/golden/campaign.json
echo "tests/golden/campaign.json written"
