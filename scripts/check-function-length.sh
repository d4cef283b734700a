#!/usr/bin/env bash
# The function-length rule: no function in runtime/, game/, apps/ or desktop/ runs
# longer than 80 lines, from its first line to its closing brace (lambdas count with
# the function that holds them). A function that is only a data table is exempt when
# the line above it says so with a comment holding "function-length: data table".
#
#   scripts/check-function-length.sh [FILE...]   the given files (default: the four layers)
#   MAX_FUNCTION_LINES=N                         another limit, for a look at the nearest ones
#
# Universal Ctags finds the functions and where they end (its `end:` field).
set -euo pipefail
cd "$(dirname "$0")/.."
limit="${MAX_FUNCTION_LINES:-80}"
ctags="$(command -v ctags-universal || command -v universal-ctags || command -v ctags || true)"
if [ -z "$ctags" ] || ! "$ctags" --version 2>/dev/null | grep -q "Universal Ctags"; then
  echo "function length: Universal Ctags is needed (apt-get install universal-ctags)" >&2
  exit 1
fi

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(git ls-files 'runtime/*.cpp' 'runtime/*.h' 'game/*.cpp' 'game/*.h' \
                                     'apps/*.cpp' 'apps/*.h' 'desktop/*.cpp' 'desktop/*.h')
fi
[ ${#files[@]} -gt 0 ] || exit 0

# One line a function: "start end file name".
report="$("$ctags" -x --language-force=c++ --kinds-c++=f --_xformat='%n %{end} %F %N' "${files[@]}" |
  awk -v limit="$limit" '
    $2 ~ /^[0-9]+$/ && $2 - $1 + 1 > limit {
      file = $3; start = $1
      # The line above the function (or above its template line) may exempt a data table.
      exempt = 0
      for (i = start - 2; i < start; ++i) {
        if (i < 1) continue
        line = ""
        cmd = "sed -n " i "p \"" file "\""
        cmd | getline line
        close(cmd)
        if (line ~ /function-length: data table/) exempt = 1
      }
      if (!exempt) printf "%s:%d: %s is %d lines long (at most %d)\n", file, start, $4, $2 - $1 + 1, limit
    }' | sort)"

if [ -n "$report" ]; then
  echo "$report"
  echo "function length: $(echo "$report" | wc -l) function(s) longer than $limit lines: split them into named steps" >&2
  exit 1
fi
echo "function length: every function is at most $limit lines (${#files[@]} files)"
