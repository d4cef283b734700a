#include "web/src/PageDriver.h"

#include <optional>

#include "apps/play/WindowCommands.h"

namespace centurion::web {

PageDriver::PageDriver(rt::Runtime& runtime, desktop::DesktopGame& game) : game_(game), session_(runtime) {
  session_.SetFrameRunner([&game, &runtime] { game.Step(runtime.world().dt()); });
}

std::string PageDriver::Answer(const std::string& line) {
  // The browser shows the canvas only once this call returns: of the frames a line runs,
  // only the last can be seen, so only that one is drawn (on a software renderer, the
  // drawing is most of a frame's cost).
  desktop::FrameRenderer& renderer = game_.renderer();
  renderer.SetUnseen(true);
  std::optional<std::string> answer = app::AnswerWindowLine(game_, line);
  if (!answer) answer = drive::AnswerLine(session_, line);
  renderer.SetUnseen(false);
  renderer.ShowLatest();
  return *answer;
}

}  // namespace centurion::web
