// The settings panel: stored choices applied through the controls' notifications,
// the frame-rate table, mute as the global audio pause, sliders saving the set.

#include <string>

#include "game/frontend/Setting_script.h"
#include "game/state/SavedVariables.h"
#include "game/state/Variables.h"
#include "platform/Services.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

// Loads a one-panel scene from JSON and checks what the settings component leaves behind in the
// engine, the stored preferences and the shared Variables. Loading already runs the component's
// start code, so stored keys and Variables must be in place before LoadPanel. After that a test
// either calls the component directly or moves a control, whose notification reaches the same
// methods by name.
class SettingScriptTest : public GameFixture {
 protected:
  // A panel like the main menu's, with the dropdowns set up at the given options.
  void LoadPanel(int qualitySetUp = 0, int frameRateSetUp = 0) {
    // The two set-up options are spliced into the JSON because a dropdown notifies only on a
    // change: whether start-up calls a handler depends on the gap between set-up and stored value.
    LoadJson("Settings", R"({"objects": [{"name": "Panel",
      "components": [{"class": "Setting_script", "fields": {
        "FrameRateDropDown": "Panel/FrameRate", "QualityDropDown": "Panel/Quality",
        "SensitivitySliderValue": "Panel/Sensitivity", "SmoothnessSliderValue": "Panel/Smoothness"}}],
      "children": [
        {"name": "Quality", "dropdown": {"options": ["Very Low", "Low", "Medium", "High", "Very High", "Ultra"],
          "value": )" + std::to_string(qualitySetUp) +
                             R"(, "onValueChanged": ["Setting_script.SetQuality"]}},
        {"name": "FrameRate", "dropdown": {"options": ["15", "20", "30", "60"],
          "value": )" + std::to_string(frameRateSetUp) +
                             R"(, "onValueChanged": ["Setting_script.SetFrameRate"]}},
        {"name": "Sound", "toggle": {"isOn": true, "onValueChanged": ["Setting_script.mute"]}},
        {"name": "Sensitivity", "slider": {"min": 0.5, "max": 10, "value": 3,
          "onValueChanged": ["Setting_script.AdjustSliderSensitivity"]}},
        {"name": "Smoothness", "slider": {"min": 0.05, "max": 1, "value": 0.3,
          "onValueChanged": ["Setting_script.AdjustSliderSmoothness"]}}]}]})");
    panel = Get<Setting_script>("Panel");
    // ASSERT_NE returns from the enclosing function, which must therefore be void; the component
    // is handed over through the member instead.
    ASSERT_NE(panel, nullptr);
  }

  // Null until LoadPanel has run.
  Setting_script* panel = nullptr;
};

TEST_F(SettingScriptTest, SetFrameRateFollowsTheTableAndIgnoresOtherIndexes) {
  LoadPanel();
  struct Case {
    std::int32_t index;
    int expectedCap;     // -1: unchanged from the previous case
    int expectedStored;  // what "FrameRates" holds afterwards
  };
  // The rows share one panel, so their order matters: 4 and -1 must keep the 60 set by index 3,
  // and 100 keeps the 30 set by index 2. The last index is the lowest 32-bit value, written as a
  // subtraction because its magnitude does not fit an int.
  const Case cases[] = {{3, 60, 3}, {4, 60, 3}, {-1, 60, 3},  {0, 15, 0},
                        {1, 20, 1}, {2, 30, 2}, {100, 30, 2}, {-2147483647 - 1, 30, 2}};
  for (const Case& c : cases) {
    panel->SetFrameRate(c.index);
    EXPECT_EQ(engine().TargetFrameRate(), c.expectedCap) << "index " << c.index;
    EXPECT_EQ(prefs().GetInt("FrameRates", -99), c.expectedStored) << "index " << c.index;
  }
}

TEST_F(SettingScriptTest, AnOutOfTableIndexOnAFreshGameTouchesNeitherCapNorKey) {
  // Set up at option 0, which is also what an absent key selects, so loading sends no notification
  // and the cap is still the untouched -1.
  LoadPanel();
  panel->SetFrameRate(4);
  panel->SetFrameRate(-1);
  EXPECT_EQ(engine().TargetFrameRate(), -1);
  EXPECT_FALSE(prefs().HasKey("FrameRates"));
}

TEST_F(SettingScriptTest, SetQualityStoresTheIndexItGotWhileThePlatformClampsIt) {
  LoadPanel();
  // Six levels exist, 0 to 5, so 9 runs at 5 and -3 at 0, while the key keeps the raw number.
  panel->SetQuality(9);
  EXPECT_EQ(engine().QualityLevel(), 5);
  EXPECT_EQ(prefs().GetInt("SelectedQuality"), 9);
  panel->SetQuality(-3);
  EXPECT_EQ(engine().QualityLevel(), 0);
  EXPECT_EQ(prefs().GetInt("SelectedQuality"), -3);
  panel->SetQuality(3);
  EXPECT_EQ(engine().QualityLevel(), 3);
  EXPECT_EQ(prefs().GetInt("SelectedQuality"), 3);
}

TEST_F(SettingScriptTest, StartAppliesStoredChoicesThroughTheDropdownNotifications) {
  prefs().SetInt("SelectedQuality", 2);
  prefs().SetInt("FrameRates", 2);
  // Both dropdowns move from 0 to 2, which fires the handlers; frame-rate index 2 means 30.
  LoadPanel(0, 0);
  EXPECT_EQ(engine().QualityLevel(), 2);
  EXPECT_EQ(engine().TargetFrameRate(), 30);
  EXPECT_EQ(Find("Panel/Quality")->dropdown()->value(), 2);
  EXPECT_EQ(Find("Panel/FrameRate")->dropdown()->value(), 2);
}

TEST_F(SettingScriptTest, ADropdownAlreadyAtTheStoredValueCallsNothing) {
  prefs().SetInt("SelectedQuality", 2);
  prefs().SetInt("FrameRates", 2);
  // Level 4 differs from the stored 2, so a stray SetQuality call would show.
  world().SetQualityLevel(4, true);
  LoadPanel(2, 2);
  EXPECT_EQ(engine().QualityLevel(), 4);
  EXPECT_EQ(engine().TargetFrameRate(), -1);
}

TEST_F(SettingScriptTest, AbsentKeysSelectOptionZeroWhichOnlyNotifiesWhenItIsAChange) {
  LoadPanel(3, 3);  // set up away from 0, so moving to 0 notifies
  EXPECT_EQ(engine().QualityLevel(), 0);
  EXPECT_EQ(engine().TargetFrameRate(), 15);
  // The -1 fallback tells a written 0 from a missing key.
  EXPECT_EQ(prefs().GetInt("SelectedQuality", -1), 0);
  EXPECT_EQ(prefs().GetInt("FrameRates", -1), 0);
}

TEST_F(SettingScriptTest, MuteTwiceMutesThenUnmutesWithoutTouchingVolumes) {
  LoadPanel();
  panel->mute();
  EXPECT_TRUE(panel->isMute);
  EXPECT_TRUE(engine().AudioPaused());
  EXPECT_EQ(prefs().GetInt("MuteState"), 1);
  panel->mute();
  EXPECT_FALSE(panel->isMute);
  EXPECT_FALSE(engine().AudioPaused());
  EXPECT_EQ(prefs().GetInt("MuteState", -1), 0);
  EXPECT_EQ(Variables::volumeMusic, 1.f);
  EXPECT_EQ(Variables::volumeSFX, 1.f);
}

TEST_F(SettingScriptTest, TheSoundToggleFlipsMuteOncePerChange) {
  LoadPanel();
  Toggle* sound = Find("Panel/Sound")->toggle();
  // Each change flips the mute flag whatever the toggle's new value, so switching off pauses the
  // audio. A call on the repeated false would flip it back.
  sound->SetIsOn(false);
  EXPECT_TRUE(engine().AudioPaused());
  sound->SetIsOn(false);  // no change, no call
  EXPECT_TRUE(panel->isMute);
  sound->SetIsOn(true);
  EXPECT_FALSE(engine().AudioPaused());
  EXPECT_EQ(prefs().GetInt("MuteState", -1), 0);
}

TEST_F(SettingScriptTest, MovingASliderStoresItsValueAndSavesTheWholeSet) {
  LoadPanel();
  Variables::playerMoney = 777;  // an unsaved change goes out with the set
  Find("Panel/Sensitivity")->slider()->SetValue(5.5f);
  EXPECT_EQ(panel->sensitivityVal, 5.5f);
  EXPECT_EQ(Variables::SensitivityValue, 5.5f);
  EXPECT_EQ(prefs().GetFloat("SensitivityValue"), 5.5f);
  EXPECT_EQ(prefs().GetInt("playerMoney"), 777);
  EXPECT_EQ(prefs().GetInt("savedVariable"), 1);

  Find("Panel/Smoothness")->slider()->SetValue(0.75f);
  EXPECT_EQ(panel->smoothnessVal, 0.75f);
  EXPECT_EQ(Variables::SmoothnessValue, 0.75f);
  EXPECT_EQ(prefs().GetFloat("SmoothnessValue"), 0.75f);
}

TEST_F(SettingScriptTest, AStoredSliderValueOutsideTheRangeIsPulledInAndStored) {
  Variables::SensitivityValue = 50.f;
  Variables::SmoothnessValue = -2.f;
  SavedVariables::SaveVariables();
  // Leaves 50 and -2 in the store alone, so the limits 10 and 0.05 can only come from loading and
  // clamping them.
  Variables::ResetToDefaults();
  LoadPanel();
  EXPECT_EQ(Find("Panel/Sensitivity")->slider()->value(), 10.f);
  EXPECT_EQ(Variables::SensitivityValue, 10.f);
  EXPECT_EQ(prefs().GetFloat("SensitivityValue"), 10.f);
  EXPECT_EQ(Find("Panel/Smoothness")->slider()->value(), 0.05f);
  EXPECT_EQ(Variables::SmoothnessValue, 0.05f);
  EXPECT_EQ(prefs().GetFloat("SmoothnessValue"), 0.05f);
}

TEST_F(SettingScriptTest, StartLoadsThePlayerVariablesBeforeSettingTheSliders) {
  Variables::SensitivityValue = 7.25f;
  SavedVariables::SaveVariables();
  // Three distinct values show which source won: 7.25 stored, 1 in memory, 3 set up on the slider.
  // 7.25 lies within 0.5 to 10, so clamping plays no part.
  Variables::SensitivityValue = 1.f;  // in memory only; the stored 7.25 wins
  LoadPanel();
  EXPECT_EQ(Find("Panel/Sensitivity")->slider()->value(), 7.25f);
  EXPECT_EQ(panel->sensitivityVal, 7.25f);
}

}  // namespace
}  // namespace centurion::test
