#!/usr/bin/env bash
# Writes the manual page of a program or of one of its subcommands from the program's
# own --help, so the page never drifts from the program.
#
#   make-man.sh OUT.1.gz VERSION PROGRAM [SUBCOMMAND]
#
# The page is named centurion-SUBCOMMAND (as git-commit is for `git commit`). The help
# is read with HOME='~', so defaults under the home directory read as ~/... rather than
# the build user's home.
set -euo pipefail
out="$1" version="$2" program="$3" sub="${4:-}"
name="centurion${sub:+-$sub}"
command=("$program")
[ -n "$sub" ] && command+=("$sub")

help="$(HOME='~' XDG_DATA_HOME='' "${command[@]}" --help)"
# The NAME line is one short line, as Debian's pages have it: the help's first sentence
# up to its first colon or parenthesis, without the program's own name in front.
# (The first line is cut in the shell: a `| head -1` could stop the writer half way.)
summary="$(printf '%s\n' "${help%%$'\n'*}" | sed 's/\. .*//; s/\.$//; s/: .*//; s/ (.*//; s/^Centurion, //; s/^\(.\)/\L\1/')"

pages=(centurion drive sim prefs play)
see_also=""
for page in "${pages[@]}"; do
  page_name="centurion"
  [ "$page" = centurion ] || page_name="centurion-$page"
  [ "$page_name" = "$name" ] && continue
  see_also+="${see_also:+, }.BR $page_name (1)"
done
# A subcommand's own subcommands (prefs show, export, reset) get a section each.
nested=()
while read -r word _; do nested+=("$word"); done < <(printf '%s\n' "$help" | sed -n '/^Subcommands:/,/^$/{/^  [a-z]/p}')

include="$(mktemp)"
trap 'rm -f "$include" "${out%.gz}"' EXIT
{
  if [ ${#nested[@]} -gt 0 ]; then
    echo "[COMMANDS]"
    for word in "${nested[@]}"; do
      echo ".SS \"${command[*]##*/} $word\""
      echo ".nf"
      HOME='~' XDG_DATA_HOME='' "${command[@]}" "$word" --help | sed 's/\\/\\e/g; s/^\([.'"'"']\)/\\\&\1/'
      echo ".fi"
    done
  fi
  echo "[SEE ALSO]"
  # One .BR per line: roff macros start a line.
  printf '%s\n' "${see_also//, /$',\n'}"
  if [ "$sub" = drive ]; then
    echo ".PP"
    echo "The protocol of the driver's commands: /usr/share/doc/centurion/driver.md"
  fi
} >"$include"

# help2man runs its program argument through the shell: quote the program's path.
HOME='~' XDG_DATA_HOME='' help2man --no-info --no-discard-stderr --version-string="$version" --name="$summary" --include="$include" \
  --output="${out%.gz}" "$(printf '%q' "$program")${sub:+ $sub}"
# The title and NAME lines name the page: centurion-drive, not centurion or `centurion drive`.
upper="$(printf '%s' "$name" | tr '[:lower:]' '[:upper:]')"
# The window program's page is about `centurion play`, which runs it.
sed -i "s/centurion-play play/centurion play/g" "${out%.gz}"
sed -i "s/^\.TH \"\?[A-Z ]*\"\? /.TH $upper /; /^\.SH NAME/{n;s/^centurion $sub \\\\-/$name \\\\-/}" "${out%.gz}"
gzip -9nf "${out%.gz}"
trap - EXIT
rm -f "$include"
