// The in-mission panels, leaving the mission and the start sound, pressed through
// the template's buttons as a player would.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/state/Variables.h"
#include "tests/mission/MissionFixture.h"

namespace centurion {
namespace {

// Presses buttons by their scene path and then steps frames to pin down when the effect lands,
// checking just before and just after the change. A frame is 1/60 s, so a wait of 0.1 s is six
// frames. The waits run on game time, so the time scale a press leaves behind decides whether they
// can end. Static fields and stored values are set before a press to show what the press clears at
// once and what only a newly started scene resets.
class MissionMenusTest : public test::MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    StartMission("Mission 4");
    Frames(1);
  }
  std::string Scene() { return world().ActiveSceneName(); }
  // Reaches the lost result screen (time scale 0).
  void LoseTheMission() {
    // 0.01 s is less than one frame, so the first frame runs the clock out; the other 60 are the
    // one-second wait before the result screen.
    Manager().time = 0.01f;
    Frames(61);
    ASSERT_TRUE(Active("Canvas/LoseMenu"));
    ASSERT_EQ(TimeScale(), 0.f);
  }
  // Takes the sounds gathered since the last call, so a second call reports only what was played
  // in between.
  bool PlayedStartSound() {
    const auto sounds = world().TakeSounds();
    return std::find(sounds.begin(), sounds.end(), "MissionStart") != sounds.end();
  }
};

TEST_F(MissionMenusTest, PauseAndResume) {
  ASSERT_TRUE(Press("Canvas/HUD/PauseButton"));
  EXPECT_TRUE(Active("Canvas/PauseMenu"));
  EXPECT_EQ(TimeScale(), 0.f);
  const float clock = Manager().time;
  Frames(10);
  EXPECT_EQ(Manager().time, clock);

  ASSERT_TRUE(Press("Canvas/PauseMenu/ResumeButton"));
  EXPECT_EQ(TimeScale(), 1.f);
  // Closing waits 0.1 s: the panel is still up after five frames and gone after the sixth.
  Frames(5);
  EXPECT_TRUE(Active("Canvas/PauseMenu"));  // the game already runs under it
  EXPECT_LT(Manager().time, clock);
  Frames(1);
  EXPECT_FALSE(Active("Canvas/PauseMenu"));
}

TEST_F(MissionMenusTest, InventoryAndCancel) {
  ASSERT_TRUE(Press("Canvas/HUD/InventoryButton"));
  EXPECT_TRUE(Active("Canvas/InventoryPanal"));
  EXPECT_EQ(TimeScale(), 0.f);
  ASSERT_TRUE(Press("Canvas/InventoryPanal/CancelButton"));
  EXPECT_EQ(TimeScale(), 1.f);
  Frames(5);
  EXPECT_TRUE(Active("Canvas/InventoryPanal"));
  Frames(1);
  EXPECT_FALSE(Active("Canvas/InventoryPanal"));
}

TEST_F(MissionMenusTest, SettingsAndBackLetTheGameRunForATenthOfASecond) {
  ASSERT_TRUE(Press("Canvas/HUD/PauseButton"));
  ASSERT_TRUE(Press("Canvas/PauseMenu/SettingButton"));
  // The swap of panels waits on game time, so the press has to start time again; the sixth frame
  // swaps them and stops it.
  EXPECT_EQ(TimeScale(), 1.f);
  Frames(5);
  EXPECT_EQ(TimeScale(), 1.f);
  EXPECT_TRUE(Active("Canvas/PauseMenu"));
  EXPECT_FALSE(Active("Canvas/SettingPanal"));
  Frames(1);
  EXPECT_EQ(TimeScale(), 0.f);
  EXPECT_TRUE(Active("Canvas/SettingPanal"));
  EXPECT_FALSE(Active("Canvas/PauseMenu"));

  ASSERT_TRUE(Press("Canvas/SettingPanal/BackButton"));
  EXPECT_EQ(TimeScale(), 1.f);
  Frames(5);
  EXPECT_TRUE(Active("Canvas/SettingPanal"));
  Frames(1);
  EXPECT_EQ(TimeScale(), 0.f);
  EXPECT_FALSE(Active("Canvas/SettingPanal"));
  EXPECT_TRUE(Active("Canvas/PauseMenu"));
}

TEST_F(MissionMenusTest, RestartClearsTheMissionMoneyAtOnceAndReloadsAfterATenthOfASecond) {
  ASSERT_TRUE(Press("Canvas/HUD/PauseButton"));
  // A marker: the new scene's start puts it back to 0, which tells the two scenes apart although
  // both are called Mission 4.
  LevelManager::EnimesToKill = 3;
  Variables::playerMoneyGained = 50;
  Variables::playerMoney = 1200;
  ASSERT_TRUE(Press("Canvas/PauseMenu/RestartButton"));
  EXPECT_EQ(Variables::playerMoneyGained, 0);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(store().GetInt("playerMoneyGained", -1), 0);
  EXPECT_EQ(store().GetInt("playerMoney"), 1200);  // kept: it was earned kill by kill
  EXPECT_EQ(TimeScale(), 1.f);
  Frames(6);
  EXPECT_TRUE(Active("Canvas/PauseMenu"));  // the old scene, run on for 0.1 s
  EXPECT_EQ(LevelManager::EnimesToKill, 3);
  Frames(1);
  EXPECT_EQ(Scene(), "Mission 4");
  EXPECT_FALSE(Active("Canvas/PauseMenu"));
  EXPECT_EQ(LevelManager::EnimesToKill, 0);
  // The seventh frame loads the scene and already ticks its clock once.
  EXPECT_NEAR(Manager().time, 165.f - 1.f / 60.f, 1e-4f);
}

TEST_F(MissionMenusTest, MainMenuLoadsAfterATenthOfASecondWithTimeRunning) {
  ASSERT_TRUE(Press("Canvas/HUD/PauseButton"));
  Variables::playerMoneyGained = 50;
  ASSERT_TRUE(Press("Canvas/PauseMenu/MainMenuButton"));
  EXPECT_EQ(store().GetInt("playerMoneyGained", -1), 0);
  Frames(6);
  EXPECT_EQ(Scene(), "Mission 4");
  Frames(1);
  EXPECT_EQ(Scene(), "MainMenu");
  EXPECT_EQ(TimeScale(), 1.f);
}

TEST_F(MissionMenusTest, RetryOnAResultScreenReloadsAtOnceWithTimeStillStopped) {
  LoseTheMission();
  Variables::playerMoneyGained = 120;
  LevelManager::EnimesToKill = 5;
  ASSERT_TRUE(Press("Canvas/LoseMenu/RetryButton"));
  EXPECT_EQ(store().GetInt("playerMoneyGained", -1), 0);
  EXPECT_EQ(TimeScale(), 0.f);  // left to the next scene (the player's start sets it)
  // At time scale 0 a wait in game time would never end, so a single frame must be enough.
  Frames(1);
  EXPECT_EQ(Scene(), "Mission 4");
  EXPECT_FALSE(Active("Canvas/LoseMenu"));
  EXPECT_EQ(LevelManager::EnimesToKill, 0);
}

TEST_F(MissionMenusTest, MenuOnAResultScreenLoadsTheLevelMenuAtOnce) {
  LoseTheMission();
  Variables::playerMoneyGained = 120;
  ASSERT_TRUE(Press("Canvas/LoseMenu/MenuButton"));
  EXPECT_EQ(store().GetInt("playerMoneyGained", -1), 0);
  Frames(1);
  EXPECT_EQ(Scene(), "LevelMenu");
  EXPECT_EQ(TimeScale(), 1.f);  // else the level menu's waits would never end
  // The mission's objects are gone, and so are the statics that pointed at them.
  EXPECT_EQ(LevelManager::LoseMenu1, nullptr);
  EXPECT_EQ(LevelManager::EnemyKilled_PopUp1, nullptr);
  EXPECT_EQ(LevelManager::HeadShotPopUP1, nullptr);
}

TEST_F(MissionMenusTest, ContinueLoadsTheNextMissionAsynchronously) {
  Manager().time = 30.f;
  // 8 is this mission's kill target: the first frame wins, the next 60 are the wait before the
  // menu opens.
  LevelManager::EnimesToKill = 8;
  Frames(61);
  ASSERT_TRUE(Active("Canvas/WonMenu"));
  Variables::playerMoneyGained = 300;
  ASSERT_TRUE(Press("Canvas/WonMenu/ContinueButton"));
  EXPECT_EQ(store().GetInt("playerMoneyGained", -1), 0);
  Frames(1);
  EXPECT_EQ(Scene(), "Mission 4");
  Frames(1);
  EXPECT_EQ(Scene(), "Mission5");
  EXPECT_EQ(Target(), 10);
}

TEST_F(MissionMenusTest, ContinueAfterTheLastMissionLoadsNothing) {
  StartMission("Mission100");
  Manager().time = 30.f;
  LevelManager::EnimesToKill = 19;
  Frames(61);
  ASSERT_TRUE(Active("Canvas/WonMenu"));
  Variables::playerMoneyGained = 300;
  // Empties the log, so the loop below sees only what the press wrote.
  Log();
  ASSERT_TRUE(Press("Canvas/WonMenu/ContinueButton"));
  bool error = false;
  for (const auto& line : Log()) error = error || line.level == LogLevel::Error;
  EXPECT_TRUE(error);
  EXPECT_EQ(store().GetInt("playerMoneyGained", -1), 0);
  Frames(5);
  EXPECT_EQ(Scene(), "Mission100");
  EXPECT_TRUE(Active("Canvas/WonMenu"));
}

TEST_F(MissionMenusTest, TheStartSoundPlaysTwoSecondsInAndWaitsOutAPause) {
  // Started anew because SetUp has already run a frame, which would shift the count below by one.
  StartMission("Mission 4");
  world().TakeSounds();
  Frames(119);
  EXPECT_FALSE(PlayedStartSound());
  Frames(1);
  EXPECT_TRUE(PlayedStartSound());
  Frames(200);
  EXPECT_FALSE(PlayedStartSound());  // once

  StartMission("Mission 4");
  Frames(60);
  ASSERT_TRUE(Press("Canvas/HUD/PauseButton"));
  // 60 frames before the pause and 60 after it make up the two seconds; these 100 stopped frames
  // add nothing.
  Frames(100);
  ASSERT_TRUE(Press("Canvas/PauseMenu/ResumeButton"));
  Frames(59);
  EXPECT_FALSE(PlayedStartSound());
  Frames(1);
  EXPECT_TRUE(PlayedStartSound());
}

}  // namespace
}  // namespace centurion
