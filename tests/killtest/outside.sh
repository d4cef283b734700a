# The kill test's cases of things outside the game changing its files, sourced by
# killtest.sh (which sets centurion, checker, dir, store, frames_per_run, kill, before,
# failures, judge_stopped, start_game, game_status and wait_for_commit):
#
#   run_swaps N       N games whose save is deleted or replaced while they play, then
#                     stopped by SIGTERM: the file at the name must hold the last frame,
#                     and the game must say so in one warning line.
#   run_odd_names     --store names that are no regular file (a device, a FIFO, a
#                     folder, an empty name): refused at once with one line, nothing
#                     created beside them.
#   run_other_users   as a scratch player and a second scratch user (needs root and
#                     setpriv): a link the other user planted in a shared folder, a -wal
#                     link, a folder another user owns, a folder the group can write to,
#                     and a save the player can read but not write.
#
# Each prints one line of figures and adds what failed to $failures.

swap_store() {
  case "$1" in
    0) rm -f "$store" "$store"-wal "$store"-shm ;;
    1) rm -f "$store" ;;
    2) rm -f "$store" && echo "somebody's notes" >"$store" ;;
    3) mv -f "$dir/older.db" "$store" ;;  # a copy of the save from before this run
  esac
}

run_swaps() {
  local runs="$1" swap_failures=0 kinds=("deleted with -wal and -shm" "deleted alone" "a text file" \
    "an older copy") run kind from log answers pid status why warnings
  for ((run = 1; run <= runs; run++)); do
    kind=$((run % 4))
    kill=$((kill + 1))
    from=$((kill * frames_per_run))
    log="$dir/commits.log"
    answers="$dir/answers.txt"
    : >"$log"
    rm -f "$dir/older.db"
    [ -e "$store" ] && cp -p "$store" "$dir/older.db"
    start_game "$from" "$dir/swap.err"
    wait_for_commit
    sleep "$(printf '0.%03d' $((20 + RANDOM % 150)))"
    swap_store "$kind"
    sleep "$(printf '0.%03d' $((150 + RANDOM % 150)))"
    kill -TERM "$pid" 2>/dev/null
    status="$(game_status)"
    why=""
    [ "$status" = 143 ] || why="exit $status, not 143;"
    judge_stopped "$from" || why="$why $verdict;"
    warnings=$(grep -c "while the game ran" "$dir/swap.err")
    [ "$warnings" -eq 1 ] || why="$why $warnings warning lines, not 1: $(head -c 300 "$dir/swap.err");"
    rm -f "$store".replaced-*
    if [ -n "$why" ]; then
      swap_failures=$((swap_failures + 1))
      echo "killtest: save ${kinds[$kind]} mid-run: $why"
    fi
  done
  echo "killtest: saves deleted or replaced mid-run $runs; last frame on disk after it" \
    "$((runs - swap_failures)) of $runs"
  failures=$((failures + swap_failures))
}

# Runs `centurion ARGS` with a time limit; "exit:N lines:L" with its stderr in $dir/odd.err.
odd_run() {
  timeout 20 "$centurion" "$@" </dev/null >/dev/null 2>"$dir/odd.err"
  echo "exit:$? lines:$(wc -l <"$dir/odd.err")"
}

run_odd_names() {
  local odd="$dir/odd" odd_failures=0 cases=0 name got
  mkdir -p "$odd/folder.db"
  mkfifo "$odd/fifo.db"
  local journals_before
  journals_before="$(ls /dev | grep -c -- '-journal$')"
  for name in /dev/null "$odd/fifo.db" "$odd/folder.db" ""; do
    for command in "sim --missions 1" drive "prefs show" "prefs reset --yes"; do
      cases=$((cases + 1))
      # shellcheck disable=SC2086
      got="$(odd_run $command --store "$name")"
      if [ "$got" != "exit:2 lines:1" ]; then
        odd_failures=$((odd_failures + 1))
        echo "killtest: $command --store '$name': $got (want exit:2 lines:1): $(head -c 300 "$dir/odd.err")"
      fi
    done
  done
  if [ "$(ls /dev | grep -c -- '-journal$')" -ne "$journals_before" ] || [ -n "$(ls "$odd/folder.db")" ]; then
    odd_failures=$((odd_failures + 1))
    echo "killtest: a refused store name left a file behind"
  fi
  echo "killtest: store names that are no regular file refused $((cases - odd_failures)) of $cases"
  rm -rf "$odd"
  failures=$((failures + odd_failures))
}

# --- as other users ---------------------------------------------------------------

player=64601
other=64602
as_player() { setpriv --reuid=$player --regid=$player --clear-groups -- env -u XDG_DATA_HOME HOME="$home" "$@"; }
as_other() { setpriv --reuid=$other --regid=$other --clear-groups -- "$@"; }

# What a file is: its content's sum, mode and owner; "none" when it is not there.
fingerprint() {
  if [ -e "$1" ]; then
    echo "$(md5sum <"$1" | cut -c1-32) $(stat -c '%a %u' "$1")"
  else
    echo none
  fi
}

# Expects the player's `centurion ARGS` to fail with exit $1 and one line on stderr
# that contains $2, leaving .bash_login as it was.
expect_refusal() {
  local want_exit="$1" says="$2" label="$3" status lines
  shift 3
  as_player timeout 30 "$centurion" "$@" </dev/null >/dev/null 2>"$users/err"
  status=$?
  lines=$(wc -l <"$users/err")
  user_cases=$((user_cases + 1))
  if [ "$status" -ne "$want_exit" ] || [ "$lines" -ne 1 ] || ! grep -q -- "$says" "$users/err" ||
    [ "$(fingerprint "$home/.bash_login")" != "$login" ]; then
    user_failures=$((user_failures + 1))
    echo "killtest: $label: exit $status (want $want_exit), $lines lines (want 1 saying '$says')," \
      ".bash_login $(fingerprint "$home/.bash_login") (was $login): $(head -c 300 "$users/err")"
  fi
}

run_other_users() {
  if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
    echo "killtest: the cases as other users need root and setpriv; skipped"
    return
  fi
  users="$dir/users"
  home="$users/home"
  chmod 0755 "$dir"
  mkdir -p "$users" "$home" "$users/shared" "$users/open" "$users/theirs" "$users/group"
  chmod 0755 "$users"
  chown $player:$player "$home" "$users/group" "$users/open"
  chmod 0700 "$home"
  chmod 1777 "$users/shared"  # like /tmp
  chmod 0777 "$users/open"    # writable by all, not sticky
  chown $other:$other "$users/theirs"
  chmod 0777 "$users/theirs"
  chmod 0770 "$users/group"
  if ! as_player "$centurion" --help >/dev/null 2>&1; then
    echo "killtest: the scratch user cannot run $centurion; the cases as other users are skipped"
    return
  fi
  as_player sh -c "printf 'export PATH=\$PATH:~/bin\n' >'$home/.bash_login' && chmod 0644 '$home/.bash_login'"
  login="$(fingerprint "$home/.bash_login")"
  user_cases=0 user_failures=0

  # Links planted by the other user at the name the player will use.
  as_other ln -s "$home/.bash_login" "$users/shared/prefs.db"
  expect_refusal 2 "symbolic link" "a link in a sticky shared folder" sim --missions 1 --store "$users/shared/prefs.db"
  as_other ln -s "$home/.bash_login" "$users/open/prefs.db"
  expect_refusal 2 "symbolic link" "a link in a folder all can write to" sim --missions 1 --store "$users/open/prefs.db"
  as_player ln -s "$home/.bash_login" "$home/prefs.db"
  expect_refusal 2 "symbolic link" "a link to an existing file" drive --store "$home/prefs.db"
  # A -wal planted beside the player's own save in the shared folder.
  printf 'pref set playerMoney int 4321\nframes 1\n' | as_player "$centurion" drive --store "$users/shared/mine.db" >/dev/null 2>&1
  local saved
  saved="$(as_player "$centurion" prefs export --store "$users/shared/mine.db" 2>/dev/null | md5sum)"
  as_other ln -s "$home/.bash_login" "$users/shared/mine.db-wal"
  expect_refusal 2 "mine.db-wal is a symbolic link" "a -wal link beside the save" sim --missions 1 --store "$users/shared/mine.db"
  rm -f "$users/shared/mine.db-wal"
  user_cases=$((user_cases + 1))
  if [ "$(as_player "$centurion" prefs export --store "$users/shared/mine.db" 2>/dev/null | md5sum)" != "$saved" ]; then
    user_failures=$((user_failures + 1))
    echo "killtest: the save beside a planted -wal link changed"
  fi

  # Folders where another user could replace the save.
  expect_refusal 1 "belongs to another user" "a folder another user owns" sim --missions 1 --store "$users/theirs/prefs.db"
  expect_refusal 1 "writable by its group" "a folder its group can write to" sim --missions 1 --store "$users/group/prefs.db"
  expect_refusal 1 "writable by everyone" "a folder all can write to" sim --missions 1 --store "$users/open/new.db"
  # The default folder too, checked before a window opens.
  mkdir -p "$home/.local/share/centurion"
  chown -R $player:$player "$home/.local"
  chmod 0777 "$home/.local/share/centurion"
  expect_refusal 1 "writable by everyone" "an unsafe default folder" play
  rm -rf "$home/.local"
  for file in theirs/prefs.db group/prefs.db open/new.db; do
    user_cases=$((user_cases + 1))
    if [ -e "$users/$file" ]; then
      user_failures=$((user_failures + 1))
      echo "killtest: a refused folder got a store file: $file"
    fi
  done

  # A save the player can read but not write: played on, never written.
  printf 'pref set playerMoney int 4321\nframes 1\n' | as_player "$centurion" drive --store "$home/save.db" >/dev/null 2>&1
  as_player chmod 0444 "$home/save.db"
  local before_ro after_ro money
  before_ro="$(fingerprint "$home/save.db")"
  printf 'pref get playerMoney\npref set playerMoney int 1\nframes 1\n' |
    as_player "$centurion" drive --store "$home/save.db" >"$users/out" 2>"$users/err"
  local status=$?
  money="$(head -1 "$users/out")"
  after_ro="$(fingerprint "$home/save.db")"
  user_cases=$((user_cases + 1))
  if [[ "$money" != *'"value":4321'* ]] || [ "$before_ro" != "$after_ro" ] ||
    [ "$(grep -c "can be read but not written" "$users/err")" -ne 1 ] || [ "$status" -ne 1 ]; then
    user_failures=$((user_failures + 1))
    echo "killtest: a read-only save: $money; exit $status (want 1); file $before_ro -> $after_ro:" \
      "$(head -c 300 "$users/err")"
  fi

  # sim's work is the saved campaign: a save it cannot keep fails the run.
  expect_refusal 1 "progress will not be saved" "sim on a read-only save" sim --missions 1 --store "$home/save.db"
  if [ "$(fingerprint "$home/save.db")" != "$before_ro" ]; then
    user_failures=$((user_failures + 1))
    echo "killtest: sim wrote to a read-only save"
  fi

  echo "killtest: cases as a second user $user_cases; .bash_login untouched and each refused in one line" \
    "$((user_cases - user_failures)) of $user_cases"
  failures=$((failures + user_failures))
}
