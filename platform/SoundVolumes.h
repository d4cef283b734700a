#pragma once
// The player's music and effects volumes as the game keeps them, from 0 (silent) to 1
// (full). A platform with speakers plays at these volumes; a platform's own settings
// screen changes them here, and the game saves them with the rest of the player's
// state. The game provides one through the registry (Registry::Provide).

namespace centurion {

class SoundVolumes {
 public:
  virtual ~SoundVolumes() = default;
  virtual float music() const = 0;
  virtual float effects() const = 0;
  // Sets both, each clamped to [0, 1], and saves them.
  virtual void Set(float music, float effects) = 0;
};

}  // namespace centurion
