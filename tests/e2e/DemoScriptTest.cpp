// data/demo.drive, the tour the README points to, runs clean through the built
// program and shows what its comments say it shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/ProgramRun.h"

namespace centurion::test {
namespace {

using nlohmann::json;

// Each test runs the whole script anew in SetUp and then only looks at the answers. The n-th
// command belongs to the n-th answer, and the lookups rest on this pairing.
class DemoScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream script(std::string(CENTURION_DATA_DIR) + "/demo.drive");
    ASSERT_TRUE(script) << "no data/demo.drive";
    std::string text;
    for (std::string line; std::getline(script, line);) {
      // The program gets the script whole, but blank lines and comments get no answer. Leaving
      // them out of commands_ keeps both lists in step.
      text += line + "\n";
      if (!line.empty() && line[0] != '#') commands_.push_back(line);
    }
    const ProgramRun run = RunProgram(dir_, "drive --memory", text);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A line that is not JSON becomes a discarded value instead of an exception, so the test of
    // all commands can name the command it belongs to.
    for (const std::string& line : run.lines) answers_.push_back(json::parse(line, nullptr, false));
  }

  // The answer to the n-th (from 0) line that reads command exactly.
  const json& AnswerTo(const std::string& command, int n = 0) {
    // The result is a reference, so the null for a missing answer has to outlive the call.
    static const json kNone;
    // The short circuit lowers n only on a matching command: with n = 1 the first match is passed
    // over and the second returned.
    for (std::size_t i = 0; i < commands_.size() && i < answers_.size(); ++i)
      if (commands_[i] == command && n-- == 0) return answers_[i];
    ADD_FAILURE() << "no answer to '" << command << "'";
    return kNone;
  }
  // An answer without a value member reads as null, which then fails the comparison in the test.
  json Value(const std::string& command, int n = 0) { return AnswerTo(command, n).value("value", json()); }

  TempDir dir_;
  std::vector<std::string> commands_;
  std::vector<json> answers_;
};

TEST_F(DemoScriptTest, EveryCommandIsAnsweredOk) {
  // Has to come before the loop, which uses one index for both lists.
  ASSERT_EQ(answers_.size(), commands_.size());
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    SCOPED_TRACE(commands_[i]);
    ASSERT_FALSE(answers_[i].is_discarded());
    EXPECT_EQ(answers_[i].value("ok", false), true) << answers_[i].dump();
    if (commands_[i].rfind("press ", 0) == 0) {
      EXPECT_EQ(answers_[i].value("pressed", false), true);
    }
  }
}

TEST_F(DemoScriptTest, TheMainMenuShowsTheFirstRunGiftAndTheShopSellsTheShotgun) {
  EXPECT_EQ(AnswerTo("platform")["scene"], "MainMenu");
  EXPECT_EQ(Value("get Variables.playerMoney"), 10000);
  EXPECT_GT(Value("get Variables.totalHealthPacks"), 0);
  EXPECT_GT(Value("get Variables.totalGernades"), 0);
  EXPECT_EQ(Value("get MainMenuManager.firstTimetext")["active"], true);
  EXPECT_EQ(Value("get MainMenuManager.MoneyText"), "10000");

  EXPECT_EQ(Value("get MainMenuManager.ShopPanal")["active"], true);
  // The second reading of the money, after the purchase: 6500 is left. The stored flag and the
  // shop's own field must agree with it.
  EXPECT_EQ(Value("get Variables.playerMoney", 1), 10000 - 3500);
  EXPECT_EQ(Value("pref get IsGunSold2"), 1);
  EXPECT_EQ(Value("get BuyGun2.IsGunSold"), 1);
  EXPECT_EQ(Value("get BuyGun2.EquipText")["active"], true);

  const json& settings = AnswerTo("platform", 1);
  EXPECT_EQ(settings["qualityLevel"], 2);
  EXPECT_EQ(settings["targetFrameRate"], 60);
}

TEST_F(DemoScriptTest, MissionFourStartsHitsAndPauses) {
  EXPECT_EQ(Value("get LevelManager.time"), 165.0);
  EXPECT_EQ(Value("get LevelManager.EnimiesText"), "0 / 8");
  EXPECT_EQ(AnswerTo("player")["exists"], true);
  EXPECT_FALSE(AnswerTo("weapons")["weapons"].empty());

  EXPECT_FALSE(AnswerTo("enemies")["enemies"].empty());
  EXPECT_EQ(AnswerTo("hit 1 Head 200 player")["hitPoints"], 0.0);
  EXPECT_EQ(Value("get LevelManager.EnimesToKill"), 1);
  EXPECT_EQ(Value("get LevelManager.EnimiesText", 1), "1 / 8");

  EXPECT_EQ(Value("get LevelManager.PauseMenu")["active"], true);
  // Readings 1 and 2 of the clock must be exactly equal, as no time passes at a time scale of 0.
  // The check against 165 shows that the clock had been running before.
  const json before = Value("get LevelManager.time", 1);
  EXPECT_LT(before, 165.0);
  EXPECT_EQ(Value("get LevelManager.time", 2), before);
  EXPECT_EQ(AnswerTo("platform", 2)["timeScale"], 0.0);
}

TEST_F(DemoScriptTest, TheLogSoundsAndStoreShowTheWayThere) {
  const json sounds = AnswerTo("sounds")["sounds"];
  for (const char* clip : {"MenuMusic", "ButtonClick", "MissionStart", "HeadShot"})
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), clip), sounds.end()) << clip;
  const json entries = AnswerTo("pref dump")["entries"];
  EXPECT_EQ(entries["IsGunSold2"]["value"], 1);
  EXPECT_EQ(entries["SelectedQuality"]["value"], 2);
  // The store holds 3 where the platform reports a frame rate of 60, so this entry is the number
  // of a choice and not the rate itself.
  EXPECT_EQ(entries["FrameRates"]["value"], 3);
  EXPECT_GT(entries["playerMoney"]["value"], 6500);  // after the shotgun, the head shot's reward
  EXPECT_FALSE(AnswerTo("log")["lines"].empty());
}

}  // namespace
}  // namespace centurion::test
