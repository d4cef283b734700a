#pragma once
// The settings panel: graphics quality, frame-rate cap, mute, look sensitivity
// and smoothing.
//
// Quality, frame rate and mute are kept in the store keys "SelectedQuality",
// "FrameRates" and "MuteState"; sensitivity and smoothing are player variables
// and are saved with them on every slider change. At start the panel puts the
// stored choices on its controls; each control that actually changes raises its
// change notification, and that notification is what applies the stored choice.
// A control already at the stored value calls nothing.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Widgets.h"

namespace centurion {

class Registry;

class Setting_script : public Component {
 public:
  bool isMute = false;
  Dropdown* FrameRateDropDown = nullptr;
  Dropdown* QualityDropDown = nullptr;
  float sensitivityVal = 0.f;
  float smoothnessVal = 0.f;
  Slider* SensitivitySliderValue = nullptr;
  Slider* SmoothnessSliderValue = nullptr;

  void Start() override;

  // Applies the quality level (the platform clamps it) and stores the index as given.
  void SetQuality(std::int32_t qualityIndex);
  // 0..3 = 15, 20, 30, 60 frames per second; any other index changes nothing.
  void SetFrameRate(std::int32_t Index);
  // Flips the mute state: the global audio pause, never the volumes.
  void mute();
  void AdjustSliderSensitivity();
  void AdjustSliderSmoothness();

  static void Register(Registry& r);
};

}  // namespace centurion
