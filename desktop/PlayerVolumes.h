#pragma once
// The player's music and effects volumes (the player variables volumeMusic and
// volumeSFX), reached through the class registry as the driver reaches them: read
// every frame so the mixer follows whatever set them, written by the window's
// settings screen and then saved with the rest of the player's variables by the
// game's own save (SavedVariables.SaveVariables), so the next start loads them.
// Values are volumes from 0 (silent) to 1 (full); others read as clamped.

#include "platform/Registry.h"

namespace centurion::desktop {

class PlayerVolumes {
 public:
  explicit PlayerVolumes(const Registry& registry);

  float music() const { return Read(music_); }
  float effects() const { return Read(effects_); }
  // Sets both and saves the player's variables; false when the game has no such variables.
  bool Set(float music, float effects);

 private:
  static float Read(const FieldInfo* field);

  const FieldInfo* music_ = nullptr;
  const FieldInfo* effects_ = nullptr;
  const OperationInfo* save_ = nullptr;
};

}  // namespace centurion::desktop
