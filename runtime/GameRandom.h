#pragma once
// The game's random source: seeded, with queues of values that the driver can
// put in front of the next integer and float draws.

#include <cstdint>
#include <deque>
#include <random>

#include "platform/Engine.h"

namespace centurion::rt {

class GameRandom {
 public:
  explicit GameRandom(std::uint64_t seed) : engine_(seed) {}
  // A whole number from [min, max) of the two bounds; min when they are equal.
  // A queued value outside the range is clamped with a warning on log.
  int Range(int a, int b, Engine& log);
  // A float from [0, 1].
  float Value(Engine& log);
  void QueueInt(int value) { ints_.push_back(value); }
  void QueueFloat(float value) { floats_.push_back(value); }

 private:
  std::mt19937_64 engine_;
  std::deque<int> ints_;
  std::deque<float> floats_;
};

}  // namespace centurion::rt
