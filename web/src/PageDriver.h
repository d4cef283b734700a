#pragma once
// The driver in the page, for QA: with ?drive in the address, window.centurionDrive(line)
// answers each line as `centurion play --drive` does, the window's commands and the
// driver's alike. The frames are the driver's alone, as there: each runs the window's
// frame at the driver's fixed step inside the call, and no animation frame steps the
// game, so a script (and a touch the browser delivers between two calls) acts on
// exactly the frames it asks for. Those frames are not drawn as they run: the
// browser's animation frame draws the latest of them (ShowLatest), which is all the
// browser can show.

#include <string>

#include "apps/drive/Session.h"
#include "desktop/DesktopGame.h"
#include "runtime/Runtime.h"

namespace centurion::web {

class PageDriver {
 public:
  PageDriver(rt::Runtime& runtime, desktop::DesktopGame& game);
  // The one-line JSON answer to a line (empty for a comment or a blank line).
  std::string Answer(const std::string& line);
  // Draws the latest frame the lines ran, if it is not on the canvas yet.
  void ShowLatest();

 private:
  desktop::DesktopGame& game_;
  drive::Session session_;
};

}  // namespace centurion::web
