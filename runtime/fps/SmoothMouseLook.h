#pragma once
// The player's look control. Its sensitivity and smoothing come straight from the
// preference store's float entries "SensitivityValue" and "SmoothnessValue", read
// when it starts and again on every frame, so a saved settings change reaches it on
// the next frame. Missing entries read as 0.

#include "platform/PreferenceStore.h"
#include "platform/Registry.h"

namespace centurion::rt {

class SmoothMouseLook final : public Component {
 public:
  float sensitivity = 0.f;
  float smoothing = 0.f;

  void Start() override;
  void Update() override;

  static void Register(Registry& r);

 private:
  void ReadSettings();
  bool resolved_ = false;
  PreferenceStore::Slot sensitivitySlot_ = 0;
  PreferenceStore::Slot smoothingSlot_ = 0;
};

}  // namespace centurion::rt
