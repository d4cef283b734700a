/*
 * Carries settings both ways between the panel's controls and the places that keep them. Start
 * reads stored values into the controls; the handlers take a new value, apply it to the engine or
 * to Variables, and save it. Quality, frame rate and mute go to the preference store, the two
 * sliders through SavedVariables.
 */
#include "game/frontend/Setting_script.h"

#include <array>

#include "game/state/SavedVariables.h"
#include "game/state/Variables.h"
#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {
namespace {

// The dropdown index picks the entry, and "FrameRates" stores that index, not the rate. Reordering
// the entries would therefore change what an already saved choice means.
constexpr std::array<std::int32_t, 4> kFramesPerSecond = {15, 20, 30, 60};

}  // namespace

void Setting_script::Start() {
  // Loading comes first because the two sliders below take their positions from Variables.
  SavedVariables::Load();
  // Each of these notifies (and so applies) only when it changes the control.
  if (QualityDropDown) QualityDropDown->SetValue(prefs().GetInt("SelectedQuality", 0));
  if (FrameRateDropDown) FrameRateDropDown->SetValue(prefs().GetInt("FrameRates", 0));
  if (SensitivitySliderValue) SensitivitySliderValue->SetValue(Variables::SensitivityValue);
  if (SmoothnessSliderValue) SmoothnessSliderValue->SetValue(Variables::SmoothnessValue);
}

void Setting_script::SetQuality(std::int32_t qualityIndex) {
  engine().SetQualityLevel(qualityIndex, true);
  prefs().SetInt("SelectedQuality", qualityIndex);
}

void Setting_script::SetFrameRate(std::int32_t Index) {
  // The cast below turns a negative index into a huge one, so the range is checked before the
  // table is read or the store written.
  if (Index < 0 || Index >= static_cast<std::int32_t>(kFramesPerSecond.size())) return;
  engine().SetTargetFrameRate(kFramesPerSecond[static_cast<std::size_t>(Index)]);
  prefs().SetInt("FrameRates", Index);
}

// Works from the isMute field, so two calls in a row restore the earlier state; the store gets 1
// for muted and 0 for not.
void Setting_script::mute() {
  isMute = !isMute;
  engine().SetAudioPaused(isMute);
  prefs().SetInt("MuteState", isMute ? 1 : 0);
}

void Setting_script::AdjustSliderSensitivity() {
  if (!SensitivitySliderValue) return;
  const float value = SensitivitySliderValue->value();
  sensitivityVal = value;
  // Assigned before the save, so that the saved variables already hold the slider's new value.
  Variables::SensitivityValue = value;
  SavedVariables::SaveVariables();
}

void Setting_script::AdjustSliderSmoothness() {
  if (!SmoothnessSliderValue) return;
  const float value = SmoothnessSliderValue->value();
  smoothnessVal = value;
  Variables::SmoothnessValue = value;
  SavedVariables::SaveVariables();
}

void Setting_script::Register(Registry& r) {
  r.Class<Setting_script>("Setting_script")
      .Field("isMute", &Setting_script::isMute)
      .Field("FrameRateDropDown", &Setting_script::FrameRateDropDown)
      .Field("QualityDropDown", &Setting_script::QualityDropDown)
      .Field("sensitivityVal", &Setting_script::sensitivityVal)
      .Field("smoothnessVal", &Setting_script::smoothnessVal)
      .Field("SensitivitySliderValue", &Setting_script::SensitivitySliderValue)
      .Field("SmoothnessSliderValue", &Setting_script::SmoothnessSliderValue)
      .Operation("SetQuality", &Setting_script::SetQuality)
      .Operation("SetFrameRate", &Setting_script::SetFrameRate)
      .Operation("mute", &Setting_script::mute)
      .Operation("AdjustSliderSensitivity", &Setting_script::AdjustSliderSensitivity)
      .Operation("AdjustSliderSmoothness", &Setting_script::AdjustSliderSmoothness);
}

}  // namespace centurion
