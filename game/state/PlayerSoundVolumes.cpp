/*
 * Passes both volumes through AsVolume on reading as well as on writing, and Set saves the whole
 * variable set each time.
 */
#include "game/state/PlayerSoundVolumes.h"

#include <algorithm>
#include <cmath>

#include "game/state/SavedVariables.h"
#include "game/state/Variables.h"

namespace centurion {
namespace {

// NaN is tested first because std::clamp would hand it back unchanged.
float AsVolume(float value) { return std::isnan(value) ? 1.f : std::clamp(value, 0.f, 1.f); }

}  // namespace

float PlayerSoundVolumes::music() const { return AsVolume(Variables::volumeMusic); }

float PlayerSoundVolumes::effects() const { return AsVolume(Variables::volumeSFX); }

void PlayerSoundVolumes::Set(float music, float effects) {
  Variables::volumeMusic = AsVolume(music);
  Variables::volumeSFX = AsVolume(effects);
  SavedVariables::SaveVariables();
}

}  // namespace centurion
