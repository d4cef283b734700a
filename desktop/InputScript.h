#pragma once
// The window's script commands for the gamepad and the window's settings (see
// docs/driver.md):
//
//   pad BUTTON            press and release a button (or pull a trigger: lt, rt)
//   pad down|up BUTTON    hold a button down, let it go
//   pad axis AXIS VALUE   hold a stick axis at VALUE (-1..1, y down is +1) or a
//                         trigger at 0..1, until set again
//   window                the window's state and settings as applied
//
// The script gamepad is an SDL virtual joystick (VirtualGamepad): each change is
// pumped through SDL's event queue and the game's input path at once, so it acts
// between frames like the driver's `press`. Returns nothing for other commands.

#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopGame.h"

namespace centurion::desktop {

std::optional<std::string> AnswerInputCommand(DesktopGame& game, const std::vector<std::string>& words);

}  // namespace centurion::desktop
