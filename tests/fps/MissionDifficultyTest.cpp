// The difficulty climb: a mission's enemies are the template's soldier, changed by
// their spawner group's scales and by the mission number's factors.

#include <gtest/gtest.h>

#include <string>

#include "runtime/fps/EnemyAIImpl.h"
#include "runtime/fps/FpsControl.h"
#include "runtime/fps/MissionDifficulty.h"
#include "tests/fps/FpsTestSupport.h"

namespace centurion {
namespace {

TEST(MissionDifficultyCurve, RunsFromTheFirstToTheLastMissionAlongTheCurve) {
  rt::MissionDifficulty d;
  d.hitPointsAtFirst = 1.f;
  d.hitPointsAtLast = 5.f;
  d.spawnRateAtLast = 0.5f;
  struct Case {
    int mission;
    float curve;
    float hitPoints;
  };
  for (const Case c : {Case{1, 1.f, 1.f}, Case{100, 1.f, 5.f}, Case{34, 1.f, 2.33333f},
                       Case{34, 2.f, 1.44444f}, Case{0, 1.f, 1.f}, Case{101, 1.f, 1.f}, Case{-3, 2.f, 1.f}}) {
    d.curve = c.curve;
    const rt::DifficultyFactors f = d.At(c.mission);
    EXPECT_NEAR(f.hitPoints, c.hitPoints, 1e-4f) << "mission " << c.mission << ", curve " << c.curve;
    EXPECT_FLOAT_EQ(f.accuracy, 1.f) << "figures left at 1 change nothing";
  }
  EXPECT_FLOAT_EQ(d.At(100).spawnRate, 0.5f);
}

TEST(MissionDifficultyCurve, FactorsStayPositiveWhateverTheDataSays) {
  rt::MissionDifficulty d;
  d.spawnRateAtLast = 0.f;
  d.reactionAtLast = -2.f;
  d.curve = -1.f;
  const rt::DifficultyFactors f = d.At(100);
  EXPECT_GT(f.spawnRate, 0.f);
  EXPECT_GT(f.reaction, 0.f);
}

// A mission scene whose one group makes its soldiers 1.5 times as accurate and
// half again as tough, with a climb that doubles damage and halves the reaction
// by mission 100.
std::string SceneWithDifficulty() {
  return R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "HUD", "children": [{"name": "HealthText", "label": {"text": ""}}]},
    {"name": "LevelLoadFade", "active": false, "image": {"color": [0, 0, 0, 1]}}]},
  {"name": "Spawners", "components": [{"class": "MissionDifficulty", "fields": {
      "damageAtLast": 2.0, "reactionAtLast": 0.5, "hitPointsAtLast": 3.0}}],
    "children": [
    {"name": "Group0", "active": false, "children": [
      {"name": "Spawner1", "position": [0, 0, 20], "components": [{"class": "NPCSpawner",
        "fields": {"maxAlive": 2, "spawnInterval": 1.0, "firstDelay": 0.5, "spawnRadius": 0,
                   "accuracyScale": 1.5, "hitPointScale": 1.5}}]}]}]}
]})";
}

class MissionDifficultyTest : public test::FpsFixture {
 protected:
  // The first enemy the group's spawner makes in the named mission.
  rt::EnemyAIImpl* SpawnIn(const std::string& level) {
    LoadJson(level, SceneWithDifficulty());
    Frames(1);
    std::string error;
    rt::FpsControl control(runtime().fps());
    const auto id = control.Spawn(&error);
    EXPECT_TRUE(id) << error;
    for (Component* c : world().ComponentsOfClass("EnemyAI"))
      if (id && static_cast<rt::EnemyAIImpl*>(c)->id == *id) return static_cast<rt::EnemyAIImpl*>(c);
    return nullptr;
  }
  // The template's soldier, as a spawner without scales or climb would make it.
  rt::EnemyAIImpl& Template() {
    const ObjectTemplate* t = world().LoadTemplate("Enemy Soldier");
    GameObject* plain = world().Instantiate(*t, {0.f, 0.f, 50.f}, Quat::Identity());
    return *plain->GetComponent<rt::EnemyAIImpl>();
  }
};

TEST_F(MissionDifficultyTest, TheFirstMissionsEnemiesDifferOnlyByTheirGroupsScales) {
  rt::EnemyAIImpl* enemy = SpawnIn("Mission 1");
  ASSERT_NE(enemy, nullptr);
  const rt::EnemyAIImpl& plain = Template();
  EXPECT_FLOAT_EQ(enemy->hitChance, std::min(1.f, plain.hitChance * 1.5f));
  EXPECT_FLOAT_EQ(enemy->attackDamage, plain.attackDamage);
  EXPECT_FLOAT_EQ(enemy->reactionTime, plain.reactionTime);
  EXPECT_FLOAT_EQ(enemy->HitPoints(), plain.HitPoints() * 1.5f);
}

TEST_F(MissionDifficultyTest, TheLastMissionsEnemiesCarryTheWholeClimb) {
  rt::EnemyAIImpl* enemy = SpawnIn("Mission100");
  ASSERT_NE(enemy, nullptr);
  const rt::EnemyAIImpl& plain = Template();
  EXPECT_FLOAT_EQ(enemy->attackDamage, plain.attackDamage * 2.f);
  EXPECT_FLOAT_EQ(enemy->reactionTime, plain.reactionTime * 0.5f);
  EXPECT_FLOAT_EQ(enemy->HitPoints(), plain.HitPoints() * 1.5f * 3.f);
  // A tougher enemy still dies once, by the game's rules, when its hit points run out.
  rt::FpsControl control(runtime().fps());
  std::string error;
  const auto left = control.Damage(enemy->id, enemy->HitPoints(), true, false, &error);
  ASSERT_TRUE(left) << error;
  EXPECT_LE(*left, 0.f);
}

// An enemy in range shoots first after its reaction time, and never while the
// mission fades in (its hold-fire time since the scene loaded), whichever is later.
TEST_F(MissionDifficultyTest, AnEnemyShootsOnlyAfterItsReactionTimeAndTheFadeIn) {
  struct Case {
    float holdFire;
    double firstShotAt;  // seconds after the enemy was made, at the scene's start
  };
  for (const Case c : {Case{0.f, 1.0}, Case{3.f, 3.0}, Case{0.5f, 1.0}}) {
    SCOPED_TRACE(c.holdFire);
    rt::EnemyAIImpl* enemy = SpawnIn("Mission100");
    ASSERT_NE(enemy, nullptr);
    playerObject = world().Instantiate(*world().LoadTemplate("FPS Main_Player"), {}, Quat::Identity());
    enemy->hitChance = 1.f;
    enemy->attackRange = 100.f;  // in range at once: only the reaction and the hold keep it back
    enemy->reactionTime = 1.f;
    enemy->holdFireSeconds = c.holdFire;
    const std::int32_t before = enemy->attacksLanded;
    Advance(c.firstShotAt - 0.1);
    EXPECT_EQ(enemy->attacksLanded, before);
    Advance(0.2);
    EXPECT_EQ(enemy->attacksLanded, before + 1);
  }
}

}  // namespace
}  // namespace centurion
