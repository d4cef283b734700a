/*
 * Draws numbers from a seeded engine unless a queued value is waiting, which is taken first and
 * clamped into range with a warning. A queued draw leaves the engine untouched, so the seeded
 * sequence does not advance.
 */
#include "runtime/GameRandom.h"

#include <algorithm>
#include <string>

namespace centurion::rt {

int GameRandom::Range(int a, int b, Engine& log) {
  const std::int64_t lo = std::min(a, b);
  const std::int64_t hi = std::max(a, b);
  // Highest allowed result, inclusive: bounds 3 and 7 give 6, bounds 5 and 5 give 5. 64-bit
  // arithmetic keeps the full int range from overflowing the span below.
  const std::int64_t top = hi > lo ? hi - 1 : lo;
  if (!ints_.empty()) {
    const std::int64_t queued = ints_.front();
    ints_.pop_front();
    if (queued < lo || queued > top) {
      const std::int64_t clamped = std::clamp(queued, lo, top);
      log.Log(LogLevel::Warning, "queued random value " + std::to_string(queued) + " is outside [" +
                                     std::to_string(lo) + ", " + std::to_string(top) + "]; using " +
                                     std::to_string(clamped));
      return static_cast<int>(clamped);
    }
    return static_cast<int>(queued);
  }
  const std::uint64_t span = static_cast<std::uint64_t>(top - lo) + 1;
  return static_cast<int>(lo + static_cast<std::int64_t>(engine_() % span));
}

float GameRandom::Value(Engine& log) {
  if (!floats_.empty()) {
    const float queued = floats_.front();
    floats_.pop_front();
    // Written as a negation so that NaN fails it too and becomes 0.
    if (!(queued >= 0.f && queued <= 1.f)) {
      const float clamped = queued > 1.f ? 1.f : 0.f;
      log.Log(LogLevel::Warning, "queued random value " + std::to_string(queued) +
                                     " is outside [0, 1]; using " + std::to_string(clamped));
      return clamped;
    }
    return queued;
  }
  // Keeps 53 bits, which a double holds exactly; dividing by the largest such value makes 1
  // reachable.
  return static_cast<float>(static_cast<double>(engine_() >> 11) / static_cast<double>((1ull << 53) - 1));
}

}  // namespace centurion::rt
