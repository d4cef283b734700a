// Settings chosen on the main menu survive a restart of the program on the SQLite
// store: two runs of `centurion drive --store FILE`.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/ProgramRun.h"

namespace centurion::test {
namespace {

// Drives the program twice on one store file and checks that the second process finds what the
// first one set. Each command gets one line of JSON back, so a test finds an answer by the
// command's position, counted from 0. Answer gives an empty object for an index past the end and a
// discarded value for broken JSON, instead of throwing. The file is the only link between the
// runs, and the first has ended before the second starts.
nlohmann::json Answer(const ProgramRun& run, std::size_t index) {
  if (index >= run.lines.size()) return nlohmann::json::object();
  return nlohmann::json::parse(run.lines[index], nullptr, false);
}

TEST(SettingsPersistTest, SettingsChosenInOneRunAreThereInTheNext) {
  TempDir dir;
  const std::string store = dir / "prefs.db";
  // First run: a new player opens the settings and changes all of them.
  const ProgramRun first = RunProgram(dir, "drive --store " + Quote(store),
                                      "load MainMenu\n"
                                      "frames 2\n"
                                      "call MainMenuManager.SettingButtonPressed\n"
                                      "frames 2\n"
                                      "set Setting_script.SensitivitySliderValue 4.25\n"
                                      "set Setting_script.SmoothnessSliderValue 0.75\n"
                                      "set Setting_script.QualityDropDown 4\n"
                                      "set Setting_script.FrameRateDropDown 1\n"
                                      "set MainMenuManager.toggleAudioMute false\n"
                                      "frames 2\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // Ten commands went in, so ten answers must come out; with one missing, the indexes below would
  // point at the wrong commands.
  ASSERT_EQ(first.lines.size(), 10u) << first.out;
  // An answer without an ok field counts as failed.
  for (std::size_t i = 0; i < first.lines.size(); ++i)
    ASSERT_EQ(Answer(first, i).value("ok", false), true) << "line " << i << ": " << first.lines[i];
  // The answers to the two set commands for the sliders become the expected values, so the test
  // does not assume that the game keeps exactly 4.25 and 0.75.
  const float sensitivity = Answer(first, 4)["value"].get<float>();
  const float smoothness = Answer(first, 5)["value"].get<float>();

  // Second run of the program on the same file.
  const ProgramRun second = RunProgram(dir, "drive --store " + Quote(store),
                                       "load MainMenu\n"
                                       "frames 2\n"
                                       "get Variables.SensitivityValue\n"
                                       "get Variables.SmoothnessValue\n"
                                       "pref get SelectedQuality\n"
                                       "pref get FrameRates\n"
                                       "pref get MuteState\n"
                                       "platform\n"
                                       "get MainMenuManager.toggleAudioMute\n"
                                       "call MainMenuManager.SettingButtonPressed\n"
                                       "frames 2\n"
                                       "get Setting_script.SensitivitySliderValue\n"
                                       "get Setting_script.QualityDropDown\n"
                                       "pref get FIRSTTIMEOPENING\n");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  // The checks below go by position: 2 and 3 are the Variables, 4 to 6 the stored entries, 7 the
  // platform, 8 the toggle, and 11 to 13 come after the settings were opened again.
  ASSERT_EQ(second.lines.size(), 14u) << second.out;
  EXPECT_FLOAT_EQ(Answer(second, 2)["value"].get<float>(), sensitivity);
  EXPECT_FLOAT_EQ(Answer(second, 3)["value"].get<float>(), smoothness);
  EXPECT_EQ(Answer(second, 4)["value"], 4);
  EXPECT_EQ(Answer(second, 5)["value"], 1);
  // The entry is 1 while the toggle at index 8 reads false: the two have opposite senses.
  EXPECT_EQ(Answer(second, 6)["value"], 1);
  // The platform reports the level too, which shows that the choice is applied at the start and
  // not just kept in the store.
  EXPECT_EQ(Answer(second, 7)["qualityLevel"], 4);
  EXPECT_EQ(Answer(second, 8)["value"], false);
  // Read after the settings were opened, so this checks that the slider itself takes up the stored
  // value.
  EXPECT_FLOAT_EQ(Answer(second, 11)["value"].get<float>(), sensitivity);
  EXPECT_EQ(Answer(second, 12)["value"], 4);
  EXPECT_EQ(Answer(second, 13)["value"], 0);  // not a first run any more
}

}  // namespace
}  // namespace centurion::test
