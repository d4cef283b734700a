#!/usr/bin/env bash
# CI's check of the Debian packages: builds them (scripts/package.sh), runs lintian (no
# errors; warnings are printed), unpacks both into a scratch root and runs the headless
# program from there with its own data, and checks that `centurion` needs no desktop
# library, by its package dependencies and by the libraries it loads.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/package.sh
packages=(build/packages/centurion_*.deb build/packages/centurion-play_*.deb)

echo "packages: lintian"
lintian --fail-on error --tag-display-limit 0 "${packages[@]}" || {
  echo "packages: lintian found errors" >&2
  exit 1
}

desktop='sdl|libgl|epoxy|imgui|x11|xcb|wayland|pulse|asound|glm|stb'
depends="$(dpkg-deb -f build/packages/centurion_*.deb Depends)"
echo "packages: centurion depends on: $depends"
if grep -qiE "$desktop" <<<"$depends"; then
  echo "packages: centurion depends on a desktop library" >&2
  exit 1
fi
grep -q "centurion (= " <<<"$(dpkg-deb -f build/packages/centurion-play_*.deb Depends)" || {
  echo "packages: centurion-play does not depend on centurion" >&2
  exit 1
}

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
for p in "${packages[@]}"; do dpkg -x "$p" "$root"; done
program="$root/usr/games/centurion"

loaded="$(ldd "$program")"
if grep -qiE "$desktop" <<<"$loaded"; then
  echo "packages: centurion loads a desktop library:" >&2
  echo "$loaded" >&2
  exit 1
fi

# The packaged program knows only its installed data (no source tree): where it is not
# installed on this machine, these runs prove that the unpacked data is found.
[ -e /usr/share/centurion ] && echo "packages: note: /usr/share/centurion exists on this machine"
echo "packages: sim --missions 1-2 --memory from the unpacked tree"
out="$(cd "$root" && HOME="$root" "$program" sim --missions 1-2 --memory)"
printf '%s\n' "$out"
grep -q '^Mission2 ' <<<"$out" || {
  echo "packages: the campaign did not reach Mission2" >&2
  exit 1
}
echo "packages: prefs show --store on a store the driver wrote"
printf 'pref set playerMoney int 1234\nquit\n' | "$program" drive --store "$root/prefs.db" >/dev/null
out="$("$program" prefs show --store "$root/prefs.db")"
printf '%s\n' "$out"
grep -q 'playerMoney.*1234' <<<"$out" || {
  echo "packages: prefs show did not list the stored entry" >&2
  exit 1
}
echo "packages: centurion play finds the unpacked window program"
"$program" play --help | grep -q -- '--drive' || {
  echo "packages: centurion play --help did not come from centurion-play" >&2
  exit 1
}
echo "packages: bash completion"
# shellcheck disable=SC1091
completion="$(source "$root/usr/share/bash-completion/completions/centurion" &&
  COMP_WORDS=("$program" sim --mi) COMP_CWORD=2 && _centurion && echo "${COMPREPLY[*]}")"
[ "$completion" = "--missions" ] || {
  echo "packages: completing 'centurion sim --mi' gave '$completion'" >&2
  exit 1
}
desktop-file-validate "$root/usr/share/applications/centurion.desktop"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  man -l "$page" 2>&1 >/dev/null | { ! grep .; } || {
    echo "packages: $page does not render cleanly" >&2
    exit 1
  }
done
echo "packages: ok"
