# The kill test's cases of things outside the game changing its files, sourced by
# killtest.sh (which sets centurion, checker, dir, store, frames_per_run, kill, before,
# failures, next_run, judge_stopped, start_game, game_status and wait_for_commit):
#
#   run_swaps N       N games whose save is deleted, replaced or damaged in place
#                     (cut short, its first page zeroed, its -wal cut) while they play
#                     (then stopped by SIGTERM) or while they sit idle (then their input
#                     ends): the file at the name must hold the last frame, and the
#                     game must say so in one warning line.
#   run_lock_removals N  the lock file removed under a running game and a second game
#                     started at once: one of them has the save, never both.
#   run_broken_pipes N   a reader of the answers that goes away: the frames answered
#                     are on disk, one line, exit 1.
#   run_startup_signals N  SIGTERM in the first milliseconds of a big save's start
#                     (half of them damaged): the game's own stop, no stray -wal.
#   run_odd_names     --store names that are no regular file (a device, a FIFO, a
#                     folder, an empty name): refused at once with one line, nothing
#                     created beside them.
#   run_other_users   as a scratch player and a second scratch user (needs root and
#                     setpriv): links and files the other user planted in a shared
#                     folder (a save, a -wal, a -journal of theirs), a -wal link, a
#                     folder another user owns, a folder the group can write to, and a
#                     save the player can read but not write.
#   run_full_disk     (needs root and a tmpfs mount) a save on a disk that is full:
#                     played from its saved state, said once, exit 1; an export there
#                     fails in one line.
#
# Each prints one line of figures and adds what failed to $failures.

swap_store() {
  case "$1" in
    0) rm -f "$store" "$store"-wal "$store"-shm ;;
    1) rm -f "$store" ;;
    # Made beside it and renamed over it: one change of the name, as an editor saves. (A
    # removal and a write by name are two, and a game that saved in between has its new
    # file cut by the write: a second change, rightly a second warning.)
    2) echo "somebody's notes" >"$dir/notes.txt" && mv -f "$dir/notes.txt" "$store" ;;
    3) mv -f "$dir/older.db" "$store" ;;  # a copy of the save from before this run
    # Damage in place: the same files, cut short or overwritten.
    4) truncate -s 0 "$store" ;;
    5) dd if=/dev/zero of="$store" bs=4096 count=1 conv=notrunc status=none ;;
    6) truncate -s $(($(stat -c %s "$store"-wal) / 2)) "$store"-wal ;;
  esac
}

# Odd runs of each kind swap while the game plays on and stop it with SIGTERM; even
# ones swap while it sits idle between frames and let its input end.
run_swaps() {
  local runs="$1" swap_failures=0 kinds=("deleted with -wal and -shm" "deleted alone" "a text file" \
    "an older copy" "cut to nothing" "its first page zeroed" "its -wal cut in half") run kind idle from log answers \
    pid status why warnings want
  for ((run = 1; run <= runs; run++)); do
    kind=$((run % 7))
    idle=$(((run / 7) % 2))
    next_run
    rm -f "$dir/older.db"
    [ -e "$store" ] && cp -p "$store" "$dir/older.db"
    if [ "$idle" -eq 1 ]; then
      start_game "$from" "$dir/swap.err" 40 1.5
      wait_for_commit
      sleep 0.5
      swap_store "$kind"
      want=0
    else
      start_game "$from" "$dir/swap.err"
      wait_for_commit
      sleep "$(printf '0.%03d' $((20 + RANDOM % 150)))"
      swap_store "$kind"
      sleep "$(printf '0.%03d' $((150 + RANDOM % 150)))"
      kill -TERM "$pid" 2>/dev/null
      want=143
    fi
    status="$(game_status)"
    why=""
    [ "$status" = "$want" ] || why="exit $status, not $want;"
    judge_stopped "$from" || why="$why $verdict;"
    warnings=$(grep -c "while the game ran" "$dir/swap.err")
    [ "$warnings" -eq 1 ] || why="$why $warnings warning lines, not 1: $(head -c 300 "$dir/swap.err");"
    rm -f "$store".replaced-* "$store".damaged-*
    if [ -n "$why" ]; then
      swap_failures=$((swap_failures + 1))
      echo "killtest: save ${kinds[$kind]} $([ "$idle" -eq 1 ] && echo "while idle" || echo mid-run): $why"
    fi
  done
  echo "killtest: saves deleted, replaced or damaged mid-run or while idle $runs; last frame on disk after it" \
    "$((runs - swap_failures)) of $runs"
  failures=$((failures + swap_failures))
}

# A game whose lock file is removed while it plays, and a second game started on the
# save at once. Whichever locks the name first has the save: either the first takes the
# name again (one warning) and the second is refused, writing nothing, or the second
# takes it, plays and saves, and the first saves nothing more (one line) and the store
# ends as the second left it. Never both.
run_lock_removals() {
  local runs="$1" lock_failures=0 run from second_from status second why before2 retaken=0 tries
  for ((run = 1; run <= runs; run++)); do
    next_run
    second_from=$((from + frames_per_run / 2))
    : >"$dir/second.log"
    start_game "$from" "$dir/first.err"
    wait_for_commit
    sleep "$(printf '0.%03d' $((RANDOM % 100)))"
    # Every other run the first game is held still meanwhile, so that the second one
    # takes the name first.
    local game_pid=""
    if ((run % 2 == 0)); then
      game_pid="$(ps -o pid= --ppid "$pid" | tr -d ' ')"
      # Between two commits, as far as the log tells.
      for ((tries = 0; tries < 200; tries++)); do [[ "$(tail -1 "$log")" == done* ]] && break; sleep 0.005; done
      kill -STOP "$game_pid"
    fi
    rm -f "$store.lock"
    before2="$("$checker" digest "$store" 2>/dev/null || echo none)"
    { "$checker" script "$second_from" 60 2>/dev/null; sleep 0.3; } |
      "$centurion" drive --store "$store" --commit-log "$dir/second.log" >"$dir/second.out" 2>"$dir/second.err"
    second=$?
    [ -n "$game_pid" ] && kill -CONT "$game_pid"
    sleep 0.2  # the first game's next commits meet the second game's lock
    kill -TERM "$pid" 2>/dev/null
    status="$(game_status)"
    why=""
    [ "$status" = 143 ] || why="the first game exited $status, not 143;"
    # The first game held still in the middle of a commit keeps SQLite's own write lock:
    # the second then saves nothing (one line, exit 1), and the first goes on.
    if [ "$second" -eq 1 ] && grep -qE "in use by another running game|database is locked" "$dir/second.err"; then
      retaken=$((retaken + 1))
      grep -q '^done ' "$dir/second.log" && why="$why the refused second game committed;"
      [ "$(grep -c "locked the file at its name again" "$dir/first.err")" -eq 1 ] ||
        why="$why the first game did not say once that it locked the name again: $(head -c 300 "$dir/first.err");"
      judge_stopped "$from" || why="$why $verdict;"
    else
      [ "$second" -eq 0 ] || why="$why the second game exited $second: $(head -c 200 "$dir/second.err");"
      [ "$(grep -c "another game .*; this game saves nothing more" "$dir/first.err")" -eq 1 ] ||
        why="$why the first game did not say once that it stopped saving: $(head -c 300 "$dir/first.err");"
      "$checker" check "$store" "$dir/second.log" "$before2" "$dir/second.out" "$second_from" stopped \
        >"$dir/verdict" || why="$why the store is not as the second game left it: $(cat "$dir/verdict");"
      before="$("$checker" digest "$store" 2>/dev/null || echo none)"
    fi
    if [ -n "$why" ]; then
      lock_failures=$((lock_failures + 1))
      echo "killtest: lock file removed mid-run: $why"
    fi
  done
  echo "killtest: lock files removed under a running game, a second game started at once $runs (the first" \
    "took the name again $retaken times); one game had the save $((runs - lock_failures)) of $runs"
  failures=$((failures + lock_failures))
}

# The answers read by a reader that goes away (`drive | head`): the game stops at the
# frame's end with every answered frame on disk, one line, exit 1.
run_broken_pipes() {
  local runs="$1" pipe_failures=0 run from status why
  for ((run = 1; run <= runs; run++)); do
    next_run
    rm -f "$dir/status"
    "$checker" script "$from" "$frames_per_run" 2>/dev/null |
      "$checker" supervise "$dir/status" "$centurion" drive --store "$store" --commit-log "$log" 2>"$dir/pipe.err" |
      tee "$answers" | head -c $((200 + RANDOM % 20000)) >/dev/null &
    pid=$!
    status="$(game_status)"
    why=""
    [ "$status" = 1 ] || why="exit $status, not 1;"
    [ "$(wc -l <"$dir/pipe.err")" -eq 1 ] && grep -q "Broken pipe); the last frame is saved" "$dir/pipe.err" ||
      why="$why not one line about it: $(head -c 300 "$dir/pipe.err");"
    judge_stopped "$from" || why="$why $verdict;"
    if [ -n "$why" ]; then
      pipe_failures=$((pipe_failures + 1))
      echo "killtest: a reader that went away: $why"
    fi
  done
  echo "killtest: readers of the answers that went away $runs; answered frames on disk, one line, exit 1" \
    "$((runs - pipe_failures)) of $runs"
  failures=$((failures + pipe_failures))
}

# SIGTERM in the first milliseconds of a start on a big save, every other one damaged
# with a -wal beside it (checked page by page, then moved aside): the game ends with
# its line and 128 + the signal, and no -wal is ever left beside a file it does not
# belong to.
run_startup_signals() {
  local runs="$1" start_failures=0 run status why big="$dir/big" damaged corrupt tries
  mkdir -p "$big"
  {
    for ((n = 0; n < 60000; n++)); do echo "pref set big.$n string entry-$n-of-a-big-save"; done
    echo "frames 1"
  } | "$centurion" drive --store "$big/saved.db" >/dev/null 2>&1
  for ((run = 1; run <= runs; run++)); do
    damaged=$((run % 2))
    rm -f "$big"/prefs.db*
    cp "$big/saved.db" "$big/prefs.db"
    if [ "$damaged" -eq 1 ]; then
      dd if=/dev/urandom of="$big/prefs.db" bs=4096 seek=$((20 + RANDOM % 200)) count=1 conv=notrunc status=none
      echo "left by a crash" >"$big/prefs.db-wal"
    fi
    rm -f "$dir/status"
    sleep 3 2>/dev/null | "$checker" supervise "$dir/status" "$centurion" drive --store "$big/prefs.db" \
      >/dev/null 2>"$dir/start.err" &
    pid=$!
    # Once the game has taken its lock (its handlers are in place by then; a signal
    # before main() is the system's, not the game's), while it opens and reads the save.
    for ((tries = 0; tries < 5000; tries++)); do [ -e "$big/prefs.db.lock" ] && break; sleep 0.001; done
    sleep "$(printf '0.%03d' $((RANDOM % 20)))"
    kill -TERM "$pid" 2>/dev/null
    status="$(game_status)"
    why=""
    [ "$status" = 143 ] || why="exit $status, not 143;"
    grep -q "stopped by SIGTERM" "$dir/start.err" || why="$why no line about the stop: $(head -c 300 "$dir/start.err");"
    for corrupt in "$big"/prefs.db.corrupt-*; do
      case "$corrupt" in *-wal | *-shm | *'*') continue ;; esac
      [ -e "$corrupt-wal" ] || why="$why $corrupt lost its -wal;"
    done
    if [ -e "$big/prefs.db-wal" ] && [ ! -e "$big/prefs.db" ]; then why="$why a -wal without its file;"; fi
    "$checker" digest "$big/prefs.db" >/dev/null 2>&1 || why="$why the store does not load afterwards;"
    if [ -n "$why" ]; then
      start_failures=$((start_failures + 1))
      echo "killtest: SIGTERM during a start$([ "$damaged" -eq 1 ] && echo " on a damaged save"): $why"
    fi
  done
  rm -rf "$big"
  echo "killtest: stop signals during a big save's start $runs (half of them damaged); a clean stop" \
    "$((runs - start_failures)) of $runs"
  failures=$((failures + start_failures))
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

  # Files the other user left under the names of a save in the shared folder before
  # the player's game made them: refused, theirs untouched.
  as_other sh -c "umask 0; : >'$users/shared/victim.db'"
  expect_refusal 1 "victim.db belongs to another user" "another user's empty save in a sticky folder" \
    sim --missions 1 --store "$users/shared/victim.db"
  local suffix
  for suffix in -wal -journal; do
    as_other sh -c "umask 0; printf 'planted' >'$users/shared/mine.db$suffix'"
    expect_refusal 1 "mine.db$suffix belongs to another user" "another user's $suffix beside the save" \
      drive --store "$users/shared/mine.db"
    rm -f "$users/shared/mine.db$suffix"
  done
  user_cases=$((user_cases + 1))
  if [ "$(stat -c '%s %a %u' "$users/shared/victim.db")" != "0 666 $other" ] ||
    [ "$(as_player "$centurion" prefs export --store "$users/shared/mine.db" 2>/dev/null | md5sum)" != "$saved" ]; then
    user_failures=$((user_failures + 1))
    echo "killtest: a refused planted file or the save beside it changed"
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

# A save on a disk that is full (a small tmpfs, filled): it is read and played from its
# saved state, said once, and the run fails with exit 1; an export written there fails
# in one line. Needs root and a mount; skipped with the reason otherwise.
run_full_disk() {
  local full="$dir/full" out status disk_cases=0 disk_failures=0
  mkdir -p "$full"
  if [ "$(id -u)" -ne 0 ] || ! mount -t tmpfs -o size=2m,mode=0700 tmpfs "$full" 2>/dev/null; then
    echo "killtest: the full disk needs root and a tmpfs mount; skipped"
    rmdir "$full" 2>/dev/null
    return
  fi
  # A played save: its money is what the next campaign starts from.
  local money
  money="$("$centurion" sim --missions 1 --json --store "$full/p.db" 2>/dev/null | grep -o '"endMoney":[0-9-]*')"
  money="${money#*:}"
  dd if=/dev/zero of="$full/filler" bs=4k status=none 2>/dev/null
  disk_cases=$((disk_cases + 1))
  printf 'pref get playerMoney\npref set playerMoney int 1\nframes 1\n' |
    "$centurion" drive --store "$full/p.db" >"$dir/full.out" 2>"$dir/full.err"
  status=$?
  out="$(head -1 "$dir/full.out")"
  if [ -z "$money" ] || [[ "$out" != *"\"value\":$money}"* ]] || [ "$status" -ne 1 ] ||
    [ "$(grep -c "can be read but not written" "$dir/full.err")" -ne 1 ]; then
    disk_failures=$((disk_failures + 1))
    echo "killtest: drive on a full disk: $out; exit $status (want 1): $(head -c 300 "$dir/full.err")"
  fi
  disk_cases=$((disk_cases + 1))
  out="$("$centurion" sim --missions 1 --json --store "$full/p.db" 2>"$dir/full.err")"
  status=$?
  if [[ "$out" != *"\"startMoney\":$money,"* ]] || [ "$status" -ne 1 ]; then
    disk_failures=$((disk_failures + 1))
    echo "killtest: sim on a full disk: exit $status (want 1), money $money, $(echo "$out" | grep -o '"startMoney":[0-9-]*')"
  fi
  disk_cases=$((disk_cases + 1))
  "$centurion" prefs export --store "$full/p.db" >"$full/backup.json" 2>"$dir/full.err"
  status=$?
  if [ "$status" -ne 1 ] || [ "$(wc -l <"$dir/full.err")" -ne 1 ]; then
    disk_failures=$((disk_failures + 1))
    echo "killtest: an export onto a full disk: exit $status (want 1): $(head -c 300 "$dir/full.err")"
  fi
  umount "$full" && rmdir "$full"
  echo "killtest: a save on a full disk $disk_cases cases; played from its state and failed in one line" \
    "$((disk_cases - disk_failures)) of $disk_cases"
  failures=$((failures + disk_failures))
}
