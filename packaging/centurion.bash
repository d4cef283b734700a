# bash completion for centurion. The subcommands and options are read from the
# program's own --help, so completion follows the program as it changes.

# The words of one section of `centurion WORDS... --help`: "options" or "subcommands".
_centurion_help_words() {
  local section="$1"
  shift
  local help
  help="$("$@" --help 2>/dev/null)" || return 0
  if [[ $section == options ]]; then
    printf '%s\n' "$help" | sed -n '/^Options:/,/^$/p' | grep -oE '^ +(-[a-z],)?--[a-z][a-z-]*' | sed 's/^ *\(-[a-z],\)\?//'
  else
    printf '%s\n' "$help" | sed -n '/^Subcommands:/,/^$/{/^  [a-z]/p}' | awk '{print $1}'
  fi
}

_centurion() {
  local cur="${COMP_WORDS[COMP_CWORD]}" prev="${COMP_WORDS[COMP_CWORD - 1]}"
  local program="${COMP_WORDS[0]}"
  COMPREPLY=()
  case "$prev" in
    --store | --drive | --screenshot | --layout | --commit-log)
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return 0
      ;;
    --data)
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      return 0
      ;;
  esac
  # The subcommand path so far: each word that names a subcommand of the path before it.
  local -a path=()
  local i word
  for ((i = 1; i < COMP_CWORD; i++)); do
    word="${COMP_WORDS[i]}"
    [[ $word == -* ]] && continue
    if _centurion_help_words subcommands "$program" "${path[@]}" | grep -qxF -- "$word"; then
      path+=("$word")
    fi
  done
  local candidates
  if [[ $cur == -* ]]; then
    candidates="$(_centurion_help_words options "$program" "${path[@]}")"
  else
    candidates="$(_centurion_help_words subcommands "$program" "${path[@]}")"
  fi
  mapfile -t COMPREPLY < <(compgen -W "$candidates" -- "$cur")
}

complete -F _centurion centurion
