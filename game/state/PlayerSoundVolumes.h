#pragma once
// The sound volumes of a platform's settings, kept in the player variables volumeMusic
// and volumeSFX and saved with the whole set of them, so the next start loads them.
// Values read outside [0, 1] (or not a number) are clamped (NaN reads as full).

#include "platform/SoundVolumes.h"

namespace centurion {

class PlayerSoundVolumes final : public SoundVolumes {
 public:
  float music() const override;
  float effects() const override;
  void Set(float music, float effects) override;
};

}  // namespace centurion
