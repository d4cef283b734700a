#include "web/src/PageDriver.h"

#include <optional>

#include "apps/play/WindowCommands.h"

namespace centurion::web {

PageDriver::PageDriver(rt::Runtime& runtime, desktop::DesktopGame& game) : game_(game), session_(runtime) {
  session_.SetFrameRunner([&game, &runtime] { game.Step(runtime.world().dt()); });
}

std::string PageDriver::Answer(const std::string& line) {
  std::optional<std::string> answer = app::AnswerWindowLine(game_, line);
  if (!answer) answer = drive::AnswerLine(session_, line);
  return *answer;
}

}  // namespace centurion::web
