// A mission ends once: whichever of won, lost, death or restart comes first is its
// only result screen, its only interstitial and its only stop of game time.

#include <gtest/gtest.h>

#include "game/mission/LevelManager.h"
#include "platform/Fps.h"
#include "platform/Services.h"
#include "tests/mission/MissionFixture.h"

namespace centurion {
namespace {

class OneResultPerMissionTest : public test::MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    ReadyAds();
    StartMission("Mission 4");  // kill target 8, 165 s
    Frames(150);                // past the opening fade
    ASSERT_NE(Player(), nullptr);
  }
  FpsPlayer* Player() {
    CameraControl* camera = fps().MainCameraControl();
    return camera ? camera->player() : nullptr;
  }
  void RunUntilResult() {
    for (int i = 0; i < 200 && TimeScale() != 0.f; ++i) Frames(1);
  }
};

TEST_F(OneResultPerMissionTest, AKillDuringTheFadeAfterDeathDoesNotWin) {
  Player()->ApplyDamage(1000.f);
  Frames(10);
  LevelManager::EnimesToKill = 8;  // the target is reached during the fade to black
  RunUntilResult();
  Frames(120);
  EXPECT_TRUE(Active("Canvas/LoseMenu"));
  EXPECT_FALSE(Active("Canvas/WonMenu"));
  EXPECT_FALSE(Star("Mission 4", 1));
  EXPECT_FALSE(Completed("Mission 4"));
  EXPECT_EQ(Shows("video"), 1);
  EXPECT_TRUE(LevelManager::paused);
  EXPECT_EQ(TimeScale(), 0.f);
}

TEST_F(OneResultPerMissionTest, ADeathDuringTheWaitAfterAWinShowsNoLoseMenu) {
  LevelManager::EnimesToKill = 8;
  Frames(1);  // won: stars and the one-second wait
  ASSERT_TRUE(Completed("Mission 4"));
  Player()->ApplyDamage(1000.f);
  RunUntilResult();
  Frames(120);
  EXPECT_TRUE(Active("Canvas/WonMenu"));
  EXPECT_FALSE(Active("Canvas/LoseMenu"));
  EXPECT_FALSE(Find("Canvas/LevelLoadFade")->activeSelf());  // no fade to black
  EXPECT_EQ(Shows("video"), 1);
  EXPECT_TRUE(LevelManager::paused);
  EXPECT_EQ(TimeScale(), 0.f);
}

TEST_F(OneResultPerMissionTest, ARestartRequestOnAResultScreenChangesNothing) {
  Manager().time = 0.01f;
  RunUntilResult();  // lost: the clock ran out
  ASSERT_TRUE(Active("Canvas/LoseMenu"));
  Player()->RestartMap();
  Frames(120);
  EXPECT_EQ(TimeScale(), 0.f);
  EXPECT_EQ(Shows("video"), 1);
  EXPECT_TRUE(LevelManager::paused);
}

TEST_F(OneResultPerMissionTest, TheMarkIsClearedWhenTheMissionStartsAgain) {
  Player()->ApplyDamage(1000.f);
  RunUntilResult();
  ASSERT_TRUE(LevelManager::missionEnded);
  ASSERT_TRUE(Press("Canvas/LoseMenu/RetryButton"));
  Frames(2);
  EXPECT_FALSE(LevelManager::missionEnded);
  LevelManager::EnimesToKill = 8;
  Frames(1);
  EXPECT_TRUE(Completed("Mission 4"));
}

}  // namespace
}  // namespace centurion
