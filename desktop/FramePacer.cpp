#include "desktop/FramePacer.h"

#include <algorithm>
#include <thread>

namespace centurion::desktop {

FramePacer::FramePacer() : last_(Clock::now()) {}

double FramePacer::NextFrame(int targetFrameRate) {
  if (targetFrameRate > 0) {
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
    const auto due = last_ + period;
    // Sleep most of the way, then spin the last bit: sleeps overshoot by a scheduler tick.
    if (due - Clock::now() > std::chrono::milliseconds(2))
      std::this_thread::sleep_until(due - std::chrono::milliseconds(1));
    while (Clock::now() < due) std::this_thread::yield();
  }
  const auto now = Clock::now();
  const double step = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return std::clamp(step, 1e-4, kMaxStep);
}

}  // namespace centurion::desktop
