#include "web/src/PageDriver.h"

#include <optional>

#include "apps/play/WindowCommands.h"

namespace centurion::web {

PageDriver::PageDriver(rt::Runtime& runtime, desktop::DesktopGame& game) : game_(game), session_(runtime) {
  session_.SetFrameRunner([&game, &runtime] { game.Step(runtime.world().dt()); });
  // The browser shows the canvas at its next animation frame: of the frames the lines
  // run until then only the last can be seen, so only that one is drawn, then
  // (ShowLatest). On a software renderer the drawing is most of a frame's cost, and a
  // script's frames would queue more drawing than the renderer can do.
  game.renderer().SetUnseen(true);
}

std::string PageDriver::Answer(const std::string& line) {
  std::optional<std::string> answer = app::AnswerWindowLine(game_, line);
  if (!answer) answer = drive::AnswerLine(session_, line);
  return *answer;
}

void PageDriver::ShowLatest() { game_.renderer().ShowLatest(); }

}  // namespace centurion::web
