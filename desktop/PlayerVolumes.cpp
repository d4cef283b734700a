/*
 * Looks up the volume fields and the save operation once, then reads and writes through those
 * pointers; whatever was not found stays null and is tested at use.
 */
#include "desktop/PlayerVolumes.h"

#include <algorithm>
#include <cmath>

namespace centurion::desktop {

PlayerVolumes::PlayerVolumes(const Registry& registry) {
  if (const ClassInfo* vars = registry.Find("Variables")) {
    music_ = vars->FindField("volumeMusic");
    effects_ = vars->FindField("volumeSFX");
  }
  if (const ClassInfo* saved = registry.Find("SavedVariables"))
    save_ = saved->FindOperation("SaveVariables", false);
}

float PlayerVolumes::Read(const FieldInfo* field) {
  if (!field || !field->get) return 1.f;
  const Value value = field->get(nullptr);
  const float* v = std::get_if<float>(&value);
  // Clamping would let NaN through, hence the finite test; 1.4 reads as 1.
  return v && std::isfinite(*v) ? std::clamp(*v, 0.f, 1.f) : 1.f;
}

bool PlayerVolumes::Set(float music, float effects) {
  // Both fields are checked before either is written, so a refusal changes neither.
  if (!music_ || !effects_ || !music_->set || !effects_->set) return false;
  music_->set(nullptr, Value{std::clamp(music, 0.f, 1.f)});
  effects_->set(nullptr, Value{std::clamp(effects, 0.f, 1.f)});
  if (save_ && save_->invoke) save_->invoke(nullptr, Value{});
  return true;
}

}  // namespace centurion::desktop
