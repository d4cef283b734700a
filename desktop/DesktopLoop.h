#pragma once
// The desktop's own loop around DesktopGame::Step: frames paced at the engine's
// frame-rate cap (unlimited with vsync until one is set), the measured step fed to
// the game, until the window closes or the game quits. In the background the game
// only keeps its window alive, at a few frames a second. A browser drives Step from
// its animation frames instead and has no loop of its own.

#include "desktop/DesktopGame.h"

namespace centurion::desktop {

void RunUntilClosed(DesktopGame& game);

}  // namespace centurion::desktop
