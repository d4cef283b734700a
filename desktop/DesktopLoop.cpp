/*
 * Steps the game at a paced rate until it finishes; in the background, a delay follows each step.
 */
#include "desktop/DesktopLoop.h"

#include <SDL.h>

#include "desktop/FramePacer.h"

namespace centurion::desktop {

void RunUntilClosed(DesktopGame& game) {
  FramePacer pacer;
  while (!game.finished()) {
    game.Step(pacer.NextFrame(game.world().TargetFrameRate()));
    if (game.background()) SDL_Delay(100);
  }
}

}  // namespace centurion::desktop
