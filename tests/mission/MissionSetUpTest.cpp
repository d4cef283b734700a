// How a mission scene sets itself up from its level name.

#include <gtest/gtest.h>

#include <string>

#include "game/state/Variables.h"
#include "tests/mission/MissionFixture.h"

namespace centurion {
namespace {

class MissionSetUpTest : public test::MissionFixture {
 protected:
  // The one active spawner group, or -1 for none.
  int ActiveGroup() {
    int active = -1;
    for (int g = 0; g < 15; ++g) {
      if (!Active("Spawners/EnemySpawner" + std::to_string(g))) continue;
      EXPECT_EQ(active, -1) << "two groups active";
      active = g;
    }
    return active;
  }
};

TEST_F(MissionSetUpTest, TheLevelNamePicksTheRow) {
  struct Case {
    const char* name;
    int group;  // -1: the default row
    std::int32_t target;
    float time;
  };
  const Case cases[] = {
      {"Mission1", 0, 5, 120.f},      {"Mission 1", 0, 5, 120.f},   {"Mission15", 14, 20, 320.f},
      {"Mission 15", 14, 20, 320.f},  {"Mission10", 9, 15, 260.f},  {"Mission100", 13, 19, 310.f},
      {"Mission 100", 13, 19, 310.f}, {"Mission 4", 3, 8, 165.f},   {"Mission5", 4, 10, 190.f},
      {"Mission11", 10, 16, 270.f},   {"Mission12", 11, 17, 270.f}, {"Mission 41", 1, 6, 150.f},
      {"Mission92", 5, 11, 210.f},    {"Mission91", 8, 14, 250.f},  {"Mission 47", 12, 18, 300.f},
      {"Mission01", -1, 7, 150.f},    {"mission5", -1, 7, 150.f},   {"Mission0", -1, 7, 150.f},
      {"Mission101", -1, 7, 150.f},   {"", -1, 7, 150.f},           {"Mission  5", -1, 7, 150.f},
      {"Mission5 ", -1, 7, 150.f},    {"Level1", -1, 7, 150.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.name + "\"");
    if (c.group < 0) world().gameRandom().QueueInt(7);
    StartMission(c.name);
    EXPECT_EQ(ActiveGroup(), c.group);
    EXPECT_EQ(Target(), c.target);
    EXPECT_EQ(Manager().time, c.time);
  }
}

TEST_F(MissionSetUpTest, TheDefaultTargetIsDrawnFromFourToNine) {
  // Queued values outside the asked range are clamped to it, which shows the bounds.
  struct Case {
    int queued;
    std::int32_t target;
  };
  for (const Case& c : {Case{4, 4}, Case{9, 9}, Case{10, 9}, Case{3, 4}}) {
    SCOPED_TRACE(c.queued);
    world().gameRandom().QueueInt(c.queued);
    StartMission("Mission101");
    EXPECT_EQ(Target(), c.target);
  }
  // A fresh draw at every start (the set-up is the scene's first draw).
  world().gameRandom().QueueInt(5);
  StartMission("Mission101");
  EXPECT_EQ(Target(), 5);
  world().gameRandom().QueueInt(8);
  StartMission("Mission101");
  EXPECT_EQ(Target(), 8);
}

TEST_F(MissionSetUpTest, StartResetsTheMissionStateAndPublishesTheSceneObjects) {
  LevelManager::paused = true;
  LevelManager::EnimesToKill = 6;
  LevelManager::HeadShots = 2;
  LevelManager::moneyGainedText = 45;
  store().SetInt("savedVariable", 1);
  store().SetInt("playerMoney", 777);
  store().SetInt("totalGernades", 5);

  StartMission("Mission 4");
  EXPECT_FALSE(LevelManager::paused);
  EXPECT_EQ(LevelManager::EnimesToKill, 0);
  EXPECT_EQ(LevelManager::HeadShots, 0);
  EXPECT_EQ(LevelManager::moneyGainedText, 45);  // the last reward stays until the next kill
  EXPECT_EQ(LevelManager::LoseMenu1, Find("Canvas/LoseMenu"));
  EXPECT_EQ(LevelManager::EnemyKilled_PopUp1, Find("Canvas/HUD/EnemyKilled_PopUp"));
  EXPECT_EQ(LevelManager::HeadShotPopUP1, Find("Canvas/HUD/HeadShotPopUP"));
  EXPECT_EQ(Variables::playerMoney, 777);  // loaded at start
  EXPECT_EQ(Variables::totalGernades, 5);

  // The opening cover clears over 3 s of game time.
  Image* cover = Find("Canvas/FadeOut")->image();
  Advance(1.5);
  EXPECT_NEAR(cover->alpha(), 0.5f, 0.02f);
  Advance(1.5);
  EXPECT_EQ(cover->alpha(), 0.f);
}

TEST_F(MissionSetUpTest, PlayingTheSameMissionAgainGivesTheSameRowAndFreshCounters) {
  StartMission("Mission 7");
  LevelManager::EnimesToKill = 4;
  LevelManager::HeadShots = 1;
  Frames(30);
  StartMission("Mission 7");
  EXPECT_EQ(ActiveGroup(), 6);
  EXPECT_EQ(Target(), 12);
  EXPECT_EQ(Manager().time, 220.f);
  EXPECT_EQ(LevelManager::EnimesToKill, 0);
  EXPECT_EQ(LevelManager::HeadShots, 0);
}

TEST_F(MissionSetUpTest, AMissingSpawnerGroupIsLoggedAndTheMissionGoesOn) {
  // Two groups only; "Mission 4" needs group 3. The closing cover starts opaque here.
  LoadJson("Mission 4", R"({"objects": [
      {"name": "LevelManager", "components": [{"class": "LevelManager",
          "fields": {"fadeInImage": "Cover", "EnemySpawner": ["G0", "G1"]}}]},
      {"name": "Cover", "image": {"alpha": 1}},
      {"name": "G0", "active": false}, {"name": "G1", "active": false}]})");
  bool logged = false;
  for (const auto& line : Log())
    logged = logged || (line.level == LogLevel::Error && line.text.find("3") != std::string::npos);
  EXPECT_TRUE(logged);
  EXPECT_EQ(Target(), 8);
  EXPECT_EQ(Manager().time, 165.f);
  EXPECT_FALSE(Active("G0"));
  EXPECT_FALSE(Active("G1"));
  EXPECT_EQ(Find("Cover")->image()->alpha(), 0.f);
  // Frame ticks with most references unset do no harm.
  LevelManager::EnimesToKill = 8;
  Advance(2.0);
  EXPECT_TRUE(Completed("Mission 4"));
}

}  // namespace
}  // namespace centurion
