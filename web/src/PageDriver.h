#pragma once
// The driver in the page, for QA: with ?drive in the address, window.centurionDrive(line)
// answers each line as `centurion play --drive` does, the window's commands and the
// driver's alike. The driver's frames are the page's window frames at the driver's
// fixed step, run inside the call; between calls the animation frames go on.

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

 private:
  desktop::DesktopGame& game_;
  drive::Session session_;
};

}  // namespace centurion::web
