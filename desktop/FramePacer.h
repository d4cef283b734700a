#pragma once
// Frame pacing for the window: measures each frame's wall-clock step and, when a
// frame-rate cap is set (above 0), sleeps so frames start no faster than the cap.
// With no cap (-1, the default) the swap's vsync paces the loop and this only
// measures. The step handed to the game is clamped so a stall (a dragged window,
// a debugger) does not become one huge jump in game time.

#include <chrono>

namespace centurion::desktop {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kMaxStep = 0.1;

  FramePacer();
  // Waits out the rest of the frame for the cap, then returns the step in seconds
  // since the previous call (clamped to (0, kMaxStep]).
  double NextFrame(int targetFrameRate);

 private:
  Clock::time_point last_;
};

}  // namespace centurion::desktop
