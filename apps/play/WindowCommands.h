#pragma once
// The window's own driver commands, next to the driver's table, for `play --drive`:
//   stats                    frame-time figures since the last `stats`, then a fresh count
//   look HEADING [PITCH]     turns the player's view as the mouse would (degrees)
//   screenshot FILE          the last presented frame as PNG
//   layout FILE              every drawn widget: kind, path, rect, text, font, input
//   click PATH               a real left click at the centre of the widget drawn at PATH
//   key NAME                 a real key press and release ("Escape", "Return", "Shift+Tab")
//   pad BUTTON | pad down|up BUTTON | pad axis AXIS VALUE   the script gamepad
//   window [focus lost|focus gained|minimize|restore]      the window's state, its events
//   touch down|move|up ID X Y                               a finger on the touch screen
// Each checks its words before it acts and answers like the driver's commands
// (docs/driver.md has their answers).

#include <map>
#include <optional>
#include <string>
#include <string_view>

#if defined(CENTURION_HAS_DESKTOP)
#include "apps/drive/Commands.h"
#include "desktop/DesktopGame.h"

namespace centurion::app {

using WindowHandler = void (*)(desktop::DesktopGame& game, const drive::Words& words, Json& answer);
using WindowCommandTable = std::map<std::string, WindowHandler, std::less<>>;

// pad, window, touch (apps/play/InputCommands.cpp).
void AddInputCommands(WindowCommandTable& table);

// The answer to a window command, or nothing when the line is not one of them.
std::optional<std::string> AnswerWindowLine(desktop::DesktopGame& game, std::string_view line);

}  // namespace centurion::app
#endif
