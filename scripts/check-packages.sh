#!/usr/bin/env bash
# CI's check of the Debian packages. Builds them (scripts/package.sh), then:
#  - lintian finds no errors (warnings are printed); AppStream and the desktop entry
#    validate; the man pages render cleanly with a one-line NAME;
#  - `centurion` needs no desktop library, by its package dependencies and by the
#    libraries it loads, and both unpacked into a scratch folder run from there;
#  - both install with apt into a fresh minimal Debian root (scripts/clean-root.sh), so
#    that only their declared dependencies come in: there the headless program alone
#    plays the campaign and says how to get the window, and with the window package a
#    normal user's `centurion play` opens the game under Xvfb (desktop GL and ES), takes
#    a screenshot (build/clean-root/mission.png) and ends cleanly.
# The clean root needs root (debootstrap, chroot); CI runs as root.
set -euo pipefail
cd "$(dirname "$0")/.."

say() { echo "packages: $*"; }
fail() {
  echo "packages: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "the clean root needs root (debootstrap, chroot): run it with sudo"
scripts/package.sh
headless_deb="$(echo build/packages/centurion_*.deb)"
play_deb="$(echo build/packages/centurion-play_*.deb)"

say "lintian"
lintian --fail-on error --tag-display-limit 0 "$headless_deb" "$play_deb" || fail "lintian found errors"

desktop='sdl|libgl|epoxy|imgui|x11|xcb|wayland|pulse|asound|openal|glm|stb'
depends="$(dpkg-deb -f "$headless_deb" Depends)"
say "centurion depends on: $depends"
grep -qiE "$desktop" <<<"$depends" && fail "centurion depends on a desktop library"
play_depends="$(dpkg-deb -f "$play_deb" Depends)"
say "centurion-play depends on: $play_depends"
grep -q "centurion (= " <<<"$play_depends" || fail "centurion-play does not depend on centurion"

work="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  # Nothing is mounted here: the clean root's mounts live in namespaces of their own.
  rm -rf "$work"
}
trap cleanup EXIT

# ---- unpacked into a folder --------------------------------------------------------
unpacked="$work/unpacked"
for p in "$headless_deb" "$play_deb"; do dpkg -x "$p" "$unpacked"; done
program="$unpacked/usr/games/centurion"
# The first line of a help, read whole first: the programs fail a write to a reader that
# left, so `| head -1` would turn a long help into a failed command.
first_line() {
  local text
  text="$("$@")" || return
  printf '%s\n' "${text%%$'\n'*}"
}
window_help="$(first_line "$unpacked/usr/libexec/centurion/centurion-play" --help)"

loaded="$(ldd "$program")"
grep -qiE "$desktop" <<<"$loaded" && fail "centurion loads a desktop library:"$'\n'"$loaded"

# The packaged program knows only its installed data (no source tree): where it is not
# installed on this machine, these runs prove that the unpacked data is found.
[ -e /usr/share/centurion ] && say "note: /usr/share/centurion exists on this machine"
say "sim --missions 1-2 --memory from the unpacked tree"
out="$(cd "$unpacked" && HOME="$unpacked" "$program" sim --missions 1-2 --memory)"
printf '%s\n' "$out"
grep -q '^Mission2 ' <<<"$out" || fail "the campaign did not reach Mission2"
say "prefs show --store on a store the driver wrote"
printf 'pref set playerMoney int 1234\nquit\n' | "$program" drive --store "$work/prefs.db" >/dev/null
out="$("$program" prefs show --store "$work/prefs.db")"
printf '%s\n' "$out"
grep -q 'playerMoney.*1234' <<<"$out" || fail "prefs show did not list the stored entry"
say "centurion play finds the unpacked window program"
[ "$(first_line "$program" play --help)" = "$window_help" ] ||
  fail "centurion play --help did not come from centurion-play"
say "bash completion"
# shellcheck disable=SC1091
completion="$(source "$unpacked/usr/share/bash-completion/completions/centurion" &&
  COMP_WORDS=("$program" sim --mi) COMP_CWORD=2 && _centurion && echo "${COMPREPLY[*]}")"
[ "$completion" = "--missions" ] || fail "completing 'centurion sim --mi' gave '$completion'"

say "desktop entry, AppStream metainfo, man pages"
desktop-file-validate "$unpacked/usr/share/applications/centurion.desktop"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml ||
  fail "the AppStream metainfo has errors or warnings"
for page in "$unpacked"/usr/share/man/man1/*.1.gz; do
  man -l "$page" 2>&1 >/dev/null | { ! grep .; } || fail "$page does not render cleanly"
  # NAME: one line of "page \- what it is", one phrase that whatis and apropos show whole.
  name="$(zcat "$page" | sed -n '/^\.SH NAME/{n;p}')"
  [ "${#name}" -le 90 ] && ! grep -q '\. ' <<<"$name" &&
    [ "$(zcat "$page" | sed -n '/^\.SH NAME/,/^\.SH SYNOPSIS/p' | wc -l)" -eq 3 ] ||
    fail "$page: the NAME section is not one short line: $name"
done

# ---- installed with apt into a clean root --------------------------------------------
root="$work/root"
scripts/clean-root.sh "$root"
apt_cache="$PWD/build/clean-root/apt-archives"
shots="$PWD/build/clean-root"
# Runs a command in the root, with /proc and a kept cache of apt's downloads mounted in
# a mount namespace that ends with the command.
in_root() {
  unshare --mount --fork sh -c '
    root="$1" archives="$2"; shift 2
    mount -t proc proc "$root/proc" && mount --bind "$archives" "$root/var/cache/apt/archives" &&
      exec chroot "$root" "$@"' in-root "$root" "$apt_cache" "$@"
}
# As a normal user with a login's PATH (where /usr/games is) and nothing else.
as_player() {
  in_root runuser -u player -- env -i HOME=/home/player USER=player LOGNAME=player \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games ${DISPLAY_IN_ROOT:+DISPLAY=$DISPLAY_IN_ROOT} "$@"
}
apt_install() {
  in_root env DEBIAN_FRONTEND=noninteractive apt-get -o APT::Sandbox::User=root install -y -qq \
    --no-install-recommends "$@" >"$work/apt.log" 2>&1 || {
    tail -30 "$work/apt.log" >&2
    fail "apt could not install $*"
  }
  say "installed $*: $(grep -c '^Setting up' "$work/apt.log") packages set up"
}
finds_window_program() { [ "$(first_line as_player centurion play --help)" = "$window_help" ]; }

mkdir -p "$root/tmp/debs"
cp "$headless_deb" "$play_deb" "$root/tmp/debs/"
in_root apt-get -o APT::Sandbox::User=root update -qq
in_root useradd --create-home --shell /bin/bash player
[ "$(in_root su - player -c 'command -v centurion' 2>/dev/null || true)" = "" ] ||
  fail "centurion is on the PATH before it is installed"

say "clean root: centurion alone"
apt_install "/tmp/debs/$(basename "$headless_deb")"
[ "$(in_root su - player -c 'command -v centurion')" = /usr/games/centurion ] ||
  fail "a normal user's login shell does not find /usr/games/centurion"
finds_window_program && fail "the check \"centurion play finds the window program\" passes without the window package"
as_player centurion play >"$work/fallback.out" 2>"$work/fallback.err" || {
  cat "$work/fallback.err" >&2
  fail "centurion play without its window package failed"
}
grep -qF '`apt install centurion-play`' "$work/fallback.err" ||
  fail "centurion play without its window package does not say how to install it: $(cat "$work/fallback.err")"
saved="$root/home/player/.local/share/centurion"
[ -s "$saved/prefs.db" ] || fail "the campaign instead of the window kept nothing in the default store"
[ ! -e "$saved/prefs.db.lock" ] || fail "the campaign instead of the window left $saved/prefs.db.lock"

say "clean root: and centurion-play"
apt_install "/tmp/debs/$(basename "$play_deb")"
finds_window_program || fail "centurion play does not find the installed window program"

# Xvfb runs here; the root's programs reach it through its abstract socket.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.2; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY_IN_ROOT=":$(cat "$work/display")"

printf '%s\n' 'mission "Mission 1"' 'advance 2' stats >"$root/tmp/check.drive"
# Desktop GL and ES through GLX, as on X11; ES through EGL and libGLESv2, as SDL takes
# them on Wayland or where GLX offers no ES. Each answers which GL drew (its `stats`).
window_run() {
  local name="$1" expect="$2"
  shift 2
  as_player "$@" --drive /tmp/check.drive --screenshot "/tmp/mission-$name.png" \
    >"$work/window.out" 2>"$work/window.err" || {
    cat "$work/window.err" >&2
    fail "the installed window ($name) did not run its script"
  }
  local gl_line
  gl_line="$(grep -o '"gl":"[^"]*"' "$work/window.out" || true)"
  say "window ($name): $gl_line"
  grep -qE "$expect" <<<"$gl_line" || fail "the window ($name) drew with another OpenGL: $gl_line"
  local shot="$root/tmp/mission-$name.png"
  # A frame of the arena and its HUD; a blank or uniform picture packs into a few KB.
  file "$shot" | grep -q 'PNG image data, 1280 x 720' || fail "no 1280x720 screenshot from the window ($name)"
  [ "$(stat -c %s "$shot")" -gt 50000 ] || fail "the window's screenshot ($name) is nearly empty"
  cp "$shot" "$shots/"
}
window_run desktop '"gl":"OpenGL [0-9].*through GLX' centurion play
window_run gles '"gl":"OpenGL ES .*through GLX' centurion play --gles
window_run gles-egl '"gl":"OpenGL ES .*through EGL' SDL_OPENGL_ES_DRIVER=1 centurion play --gles
say "screenshots: $shots/mission-*.png"

# The menu entry starts the window program itself, on the player's own save; it plays
# until the session ends it: here a SIGTERM once it has drawn and played a second.
exec_line="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/centurion.desktop")"
cat >"$root/tmp/menu.sh" <<EOF
$exec_line 2>/tmp/menu.err &
game=\$!
for _ in \$(seq 300); do grep -q 'drawing with' /tmp/menu.err && break; sleep 0.2; done
sleep 1
kill -TERM \$game
wait \$game
EOF
status=0
as_player sh /tmp/menu.sh || status=$?
grep -q 'stopped by SIGTERM; the last frame is saved' "$root/tmp/menu.err" && [ "$status" -eq 143 ] || {
  cat "$root/tmp/menu.err" >&2
  fail "the menu entry's program did not play until it was ended (exit $status)"
}
[ ! -e "$saved/prefs.db.lock" ] || fail "the window left $saved/prefs.db.lock after a clean end"
# No sound card here: one line of the game's own says so, and no library adds its own.
[ "$(grep -c 'sound:' "$root/tmp/menu.err")" -eq 1 ] && ! grep -qE '^(ALSA lib|AL lib)' "$root/tmp/menu.err" || {
  cat "$root/tmp/menu.err" >&2
  fail "the window without a sound device did not say so in exactly one line"
}
say "ok"
