/*
 * Copies two preferences into the public fields at start and on every update, so a value assigned
 * to those fields elsewhere lasts only until the next update.
 */
#include "runtime/fps/SmoothMouseLook.h"

#include "platform/Services.h"

namespace centurion::rt {

void SmoothMouseLook::Start() { ReadSettings(); }

void SmoothMouseLook::Update() { ReadSettings(); }

void SmoothMouseLook::ReadSettings() {
  // The keys are looked up once; later frames read through the slots.
  if (!resolved_) {
    sensitivitySlot_ = prefs().Resolve("SensitivityValue");
    smoothingSlot_ = prefs().Resolve("SmoothnessValue");
    resolved_ = true;
  }
  sensitivity = prefs().GetFloat(sensitivitySlot_, 0.f);
  smoothing = prefs().GetFloat(smoothingSlot_, 0.f);
}

void SmoothMouseLook::Register(Registry& r) {
  r.Class<SmoothMouseLook>("SmoothMouseLook")
      .Field("sensitivity", &SmoothMouseLook::sensitivity)
      .Field("smoothing", &SmoothMouseLook::smoothing);
}

}  // namespace centurion::rt
