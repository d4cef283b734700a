#pragma once
// One driver run: the commands of the driver protocol applied to a running game.
//
// AnswerLine takes one input line and gives its one-line JSON answer, or an empty
// string for a blank or comment line. It never throws and never stops: a bad line is
// answered {"ok":false,"error":...} and changes nothing. The game runs only inside
// the commands that run frames (frames, advance, until); load, level and mission
// apply the scene change at once, outside any frame. A frame is the world's frame,
// or what the platform made of it (the window runs the world's frame and draws it).

#include <functional>
#include <string>
#include <string_view>

#include "apps/common/Json.h"
#include "runtime/Runtime.h"

namespace centurion::drive {

class Session {
 public:
  using FrameRunner = std::function<void()>;
  explicit Session(rt::Runtime& runtime) : runtime_(runtime) {}
  // The platform's frame, in place of the world's own.
  void SetFrameRunner(FrameRunner run) { runFrame_ = std::move(run); }

  rt::Runtime& runtime() { return runtime_; }
  rt::World& world() { return runtime_.world(); }
  // True once `quit` was read.
  bool finished() const { return finished_; }
  void Finish() { finished_ = true; }
  // Runs one frame: the platform's when it set one, else the world's.
  void RunFrame() {
    if (runFrame_)
      runFrame_();
    else
      world().RunFrame();
  }

 private:
  rt::Runtime& runtime_;
  FrameRunner runFrame_;
  bool finished_ = false;
};

std::string AnswerLine(Session& session, std::string_view line);

// The answer to a line longer than kMaxLineBytes, which was skipped unread.
std::string OverlongLineAnswer();

// Runs one command's handler as AnswerLine runs the table's: its answer with "ok":true
// and the fields it added, or {"ok":false,"error":...} for the CommandError it threw.
std::string AnswerWith(const std::function<void(Json&)>& handler);

}  // namespace centurion::drive
