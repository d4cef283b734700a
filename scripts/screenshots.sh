#!/usr/bin/env bash
# Pictures of the game, taken from the game itself: builds the window, plays a tour of
# every screen under Xvfb with Mesa's software renderer (presses, clicks and keys, as a
# player would) and writes what the window shows.
#
#   scripts/screenshots.sh               the README's pictures, docs/screenshots/ (960x540)
#   scripts/screenshots.sh --every DIR   every screen at 1280x720, 640x480, 2560x1080, in a
#                                        narrow 400x700 window and in the phone shape
#                                        (2400x1080, a notch, 400 dpi, touch):
#                                        DIR/<shape>/NN-<screen>.png, to look at one by one
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ! -x build/release/centurion-play ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" --target centurion
fi

# The tour: "shot NAME" lines become screenshots; the rest are driver commands.
tour() {
  cat <<'EOF'
load Splash
advance 1.2
shot splash
advance 2
shot splash-loading
advance 3.5
shot promotion
click Canvas/GameAdPanal/CloseButton
advance 1
shot main-menu
click Canvas/mainMenu/ShopButton
advance 1
press Canvas/SubmainPanal/ShopPanal/WeaponsPanal/GunButtons/Gun3Button
advance 0.5
shot shop
press Canvas/SubmainPanal/ShopPanal/WeaponsPanal/GunButtons/Gun2Button
advance 0.5
press Canvas/SubmainPanal/ShopPanal/WeaponsPanal/Gun2/BuyButton
advance 0.5
shot shop-owned
press Canvas/SubmainPanal/ShopPanal/WeaponsPanal/GunButtons/Gun1Button
advance 0.5
press Canvas/SubmainPanal/ShopPanal/WeaponsPanal/Gun1/BuyButton
advance 0.5
press Canvas/SubmainPanal/ShopPanal/WeaponsPanal/GunButtons/Gun3Button
advance 0.5
press Canvas/SubmainPanal/ShopPanal/WeaponsPanal/Gun3/BuyButton
advance 0.5
shot not-enough-coins
press Canvas/SubmainPanal/ShopPanal/NotEnoughCashPanal/CloseButton
advance 0.5
press Canvas/SubmainPanal/GearsPanalButton
advance 0.5
shot shop-gear
press Canvas/SubmainPanal/BackButton
advance 0.5
press Canvas/mainMenu/SettingsButton
advance 0.5
shot settings
press Canvas/SubmainPanal/BackButton
advance 0.5
key F10
advance 0.3
shot window-settings
click Desktop/Settings/ControlsButton
advance 0.3
shot controls
key Escape
advance 0.3
key Escape
advance 0.3
press Canvas/mainMenu/MapButton
advance 0.5
shot map
press Canvas/SubmainPanal/BackButton
advance 0.5
press Canvas/mainMenu/PlayButton
advance 0.5
shot weapons
load LevelMenu
advance 0.2
shot worlds-opening
advance 1
shot worlds
press Canvas/MapPanal/World1Button
advance 1
shot world-1
press Canvas/backButton2
advance 1
press Canvas/MapPanal/World2Button
advance 2
shot world-2
mission "Mission 1"
advance 4
shot hud
ai off
spawn
look 85.2 -0.9
frames 2
pad rt
frames 1
shot shot
frames 2
shot hit
hit 1 Head 1000 player
advance 0.3
shot kill
press Canvas/HUD/PauseButton
advance 0.5
shot pause
press Canvas/PauseMenu/SettingButton
advance 0.5
shot mission-settings
press Canvas/SettingPanal/BackButton
advance 0.5
press Canvas/PauseMenu/ResumeButton
advance 1
press Canvas/HUD/InventoryButton
advance 0.5
shot inventory
press Canvas/InventoryPanal/CancelButton
advance 1
spawn
hit 2 Head 1000 player
spawn
hit 3 Head 1000 player
spawn
hit 4 Head 1000 player
spawn
hit 5 Head 1000 player
advance 3
shot mission-complete
press Canvas/WonMenu/RetryButton
advance 4
player hurt 200
advance 0.6
shot killed-in-action
advance 5
shot mission-failed
mission "Mission 2"
advance 2
set LevelManager.time 0.5
advance 4
shot out-of-time
load SaveDemo
advance 0.5
shot save
load SaveSlotDemo
advance 0.5
shot save-slots
EOF
}

# Plays the tour in a window of a shape, writing its pictures as DIR/NN-NAME.png.
shoot() {
  local dir="$1" width="$2" height="$3"
  shift 3
  mkdir -p "$dir"
  local script n=0
  script="$(mktemp)"
  while IFS= read -r line; do
    if [[ "$line" == shot\ * ]]; then
      n=$((n + 1))
      printf 'screenshot %s/%02d-%s.png\n' "$dir" "$n" "${line#shot }"
    else
      printf '%s\n' "$line"
    fi
  done < <(tour) >"$script"
  local failed=0
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 2600x1500x24" \
    build/release/centurion play --memory --no-links --width "$width" --height "$height" --dt 0.05 "$@" \
    --drive "$script" | grep '"ok":false' && failed=1
  rm -f "$script"
  if [[ $failed -ne 0 ]]; then
    echo "screenshots.sh: a step failed (above)" >&2
    exit 1
  fi
}

if [[ "${1:-}" == "--every" ]]; then
  out="${2:?scripts/screenshots.sh --every DIR}"
  shoot "$out/1280x720" 1280 720
  shoot "$out/640x480" 640 480
  shoot "$out/2560x1080" 2560 1080
  shoot "$out/400x700" 400 700
  shoot "$out/phone" 2400 1080 --safe-area 132,0,48,63 --dpi 400 --touch
  find "$out" -name '*.png' | sort
  exit 0
fi

# The README's pictures: a few screens of the tour at 960x540.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
shoot "$tmp" 960 540
out="docs/screenshots"
mkdir -p "$out"
for pair in main-menu:main-menu shop:shop weapons:weapon-select world-1:level-menu hud:mission \
  mission-complete:mission-complete mission-failed:mission-failed; do
  cp "$tmp"/*-"${pair%%:*}".png "$out/${pair#*:}.png"
done
ls "$out"
