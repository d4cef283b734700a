#!/usr/bin/env bash
# Makes the README's pictures from the game itself: builds the window, plays a short
# journey under Xvfb with Mesa's software renderer (clicks and keys, as a player would)
# and writes what the window shows into docs/screenshots/.
#   scripts/screenshots.sh [WIDTHxHEIGHT]   (default 960x540)
set -euo pipefail
cd "$(dirname "$0")/.."
size="${1:-960x540}"
width="${size%x*}"
height="${size#*x}"
out="docs/screenshots"
mkdir -p "$out"
if [[ ! -x build/release/centurion ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" --target centurion
fi

script="$(mktemp)"
trap 'rm -f "$script"' EXIT
cat >"$script" <<EOF
load Splash
advance 7
click Canvas/GameAdPanal/CloseButton
advance 1
screenshot $out/main-menu.png
click Canvas/mainMenu/ShopButton
advance 1
click Canvas/SubmainPanal/ShopPanal/WeaponsPanal/GunButtons/Gun3Button
advance 0.5
screenshot $out/shop.png
click Canvas/SubmainPanal/BackButton
advance 1
click Canvas/mainMenu/PlayButton
advance 1
screenshot $out/weapon-select.png
click Canvas/SubmainPanal/WeaponMainMenu/LevelMenuButton
advance 1
click Canvas/MapPanal/World1Button
advance 1
screenshot $out/level-menu.png
click Canvas/World1Panal/Mission1
advance 4
screenshot $out/mission.png
ai off
spawn
hit 1 Head 1000 player
spawn
hit 2 Head 1000 player
spawn
hit 3 Head 1000 player
spawn
hit 4 Head 1000 player
spawn
hit 5 Head 1000 player
advance 3
screenshot $out/mission-complete.png
click Canvas/WonMenu/RetryButton
advance 4
player hurt 200
advance 6
screenshot $out/mission-failed.png
key Escape
EOF

LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${width}x${height}x24" \
  build/release/centurion play --memory --no-links --width "$width" --height "$height" --dt 0.05 \
  --drive "$script" | grep '"ok":false' && { echo "screenshots.sh: a step failed (above)" >&2; exit 1; }
ls "$out"
