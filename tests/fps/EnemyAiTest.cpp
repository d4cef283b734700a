// Spawners, the enemy reaction, the AI switch and the control's enemy commands.

#include <gtest/gtest.h>

#include "game/mission/LevelManager.h"
#include "runtime/fps/EnemyAIImpl.h"
#include "runtime/fps/FpsControl.h"
#include "runtime/fps/NPCSpawner.h"
#include "tests/fps/FpsTestSupport.h"

namespace centurion {
namespace {

// The tests play short fights in the small scene of the fixture, with the player at the origin and
// both spawner groups inactive. Enemies appear either because a test switches a group on and lets
// time pass, or at once through the control's Spawn. The control reports enemies by id, and Enemy
// turns such an id into the component behind it, so a test can compare both views.
class EnemyAiTest : public test::FpsFixture {
 protected:
  // SetUpScene only creates the player; the frame after it is the one in which the player starts,
  // so tests find it running.
  void SetUp() override {
    FpsFixture::SetUp();
    SetUpScene();
    Frames(1);
  }
  rt::FpsControl control() { return rt::FpsControl(runtime().fps()); }
  // Gives null for an unknown id, and the callers use the result unchecked, so pass an id that the
  // control has just returned.
  rt::EnemyAIImpl* Enemy(std::int32_t id) {
    for (Component* c : world().ComponentsOfClass("EnemyAI"))
      if (static_cast<rt::EnemyAIImpl*>(c)->id == id) return static_cast<rt::EnemyAIImpl*>(c);
    return nullptr;
  }
};

TEST_F(EnemyAiTest, AnActiveGroupsSpawnersCreateEnemiesUpToTheirCap) {
  // Well past the spawners' firstDelay of 0.5 s, so an empty list comes from the inactive groups
  // and not from waiting too briefly.
  Advance(5.0);
  EXPECT_TRUE(control().Enemies().empty()) << "inactive groups create nothing";
  Find("Spawners/Group0")->SetActive(true);
  // At one spawn per second this leaves time for far more than two enemies, so a count of 2 shows
  // maxAlive holding.
  Advance(10.0);
  auto* spawner = Get<rt::NPCSpawner>("Spawners/Group0/Spawner1");
  EXPECT_EQ(spawner->AliveCount(), 2);
  EXPECT_EQ(control().Enemies().size(), 2u);
}

TEST_F(EnemyAiTest, EnemiesCloseInAndHurtThePlayerAtIntervals) {
  Find("Spawners/Group0")->SetActive(true);
  Advance(1.0);
  ASSERT_FALSE(control().Enemies().empty());
  const float start = player->health();
  Advance(20.0);
  EXPECT_LT(player->health(), start);
  rt::EnemyAIImpl* enemy = Enemy(control().Enemies().front().id);
  // The enemy started 20 units away; the small margin allows for rounding where it stops.
  EXPECT_LE(Distance(enemy->gameObject().position(), playerObject->position()), enemy->attackRange + 1e-3f);
}

TEST_F(EnemyAiTest, WithTheAiOffNothingSpawnsOrActsButHitsStillLand) {
  // Switched off before the group goes active, so no frame passes in which a spawner could still
  // create an enemy.
  runtime().fps().SetAiEnabled(false);
  Find("Spawners/Group0")->SetActive(true);
  Advance(10.0);
  EXPECT_TRUE(control().Enemies().empty());

  std::string error;
  const auto id = control().Spawn(&error);
  ASSERT_TRUE(id) << error;
  rt::EnemyAIImpl* enemy = Enemy(*id);
  const Vec3 at = enemy->gameObject().position();
  control().Hit(*id, "Chest", 10.f, {.isPlayer = true}, &error);
  Advance(10.0);
  EXPECT_EQ(enemy->gameObject().position(), at);
  EXPECT_FLOAT_EQ(player->health(), 100.f);
  EXPECT_EQ(control().Enemies().front().hitPoints, 90.f);
}

TEST_F(EnemyAiTest, SpawnUsesTheActiveGroupOrTheFirstAndSwitchesNoneOn) {
  runtime().fps().SetAiEnabled(false);
  std::string error;
  auto id = control().Spawn(&error);
  ASSERT_TRUE(id) << error;
  // With spawnRadius 0 the enemy stands exactly on its spawner. Group0 and Spawner1 both give z
  // 20, and the result is 20, not 40.
  EXPECT_EQ(Enemy(*id)->gameObject().position(), (Vec3{0.f, 0.f, 20.f}));
  EXPECT_FALSE(Find("Spawners/Group0")->activeSelf());

  Find("Spawners/Group1")->SetActive(true);
  id = control().Spawn(&error);
  ASSERT_TRUE(id) << error;
  // Group0 is still first in the scene, so z -20 shows that an active group goes before the first
  // one.
  EXPECT_EQ(Enemy(*id)->gameObject().position(), (Vec3{0.f, 0.f, -20.f}));
}

TEST_F(EnemyAiTest, SpawnTakesTheMissionControllersGroupsInItsOrder) {
  // The controller lists the groups the other way round from the scene, and a scene
  // that is no mission switches none of them on.
  LoadJson("Training", R"({"objects": [
    {"name": "Manager", "components": [{"class": "LevelManager",
      "fields": {"EnemySpawner": ["Spawners/Group1", "Spawners/Group0"]}}]},
    {"name": "Spawners", "children": [
      {"name": "Group0", "active": false, "children": [{"name": "Spawner1", "position": [0, 0, 20],
        "components": [{"class": "NPCSpawner", "fields": {"spawnRadius": 0}}]}]},
      {"name": "Group1", "active": false, "children": [{"name": "Spawner1", "position": [0, 0, -20],
        "components": [{"class": "NPCSpawner", "fields": {"spawnRadius": 0}}]}]}]}]})");
  runtime().fps().SetAiEnabled(false);
  std::string error;
  const auto id = control().Spawn(&error);
  ASSERT_TRUE(id) << error;
  // The scene's own order would have given z 20.
  EXPECT_EQ(Enemy(*id)->gameObject().position(), (Vec3{0.f, 0.f, -20.f}));
}

TEST_F(EnemyAiTest, TheControlListsPartsAndHitsThroughTheBodyParts) {
  runtime().fps().SetAiEnabled(false);
  std::string error;
  const auto id = control().Spawn(&error);
  ASSERT_TRUE(id);
  const auto enemies = control().Enemies();
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0].head, "Head");
  EXPECT_EQ(enemies[0].parts.size(), 6u);

  // From exactly 10000 units a lethal head hit counts the kill but no head shot.
  EXPECT_EQ(control().Hit(*id, "Head", 150.f, {.isPlayer = true, .distance = 10000.f}, &error), 0.f);
  // This counter goes up with each kill and is static, so the test relies on it starting at 0.
  EXPECT_EQ(LevelManager::EnimesToKill, 1);
  EXPECT_EQ(LevelManager::HeadShots, 0);
  EXPECT_EQ(control().Hit(*id, "Head", 1.f, {.isPlayer = true}, &error), 0.f);
  EXPECT_EQ(LevelManager::HeadShots, 0) << "a head hit on a corpse counts nothing";

  // An unknown part or id gives no value, unlike the 0 of a dead enemy.
  EXPECT_EQ(control().Hit(*id, "Tail", 1.f, {}, &error), std::nullopt);
  EXPECT_EQ(control().Damage(999, 1.f, true, false, &error), std::nullopt);
  EXPECT_FALSE(error.empty());

  // The body is removed later.
  Advance(11.0);
  EXPECT_TRUE(control().Enemies().empty());
}

TEST_F(EnemyAiTest, TheControlHurtsAndRestartsThePlayer) {
  std::string error;
  EXPECT_EQ(control().HurtPlayer(30.f, &error), 70.f);
  EXPECT_TRUE(control().Player().exists);
  // Drops the calls made while starting, so the count below covers only the death.
  fade->calls.clear();
  // 70 - 80 stops at 0 instead of going negative.
  EXPECT_EQ(control().HurtPlayer(80.f, &error), 0.f);
  ASSERT_EQ(fade->calls.size(), 2u);
  EXPECT_EQ(fade->calls[0].what, "StopFades");
  EXPECT_TRUE(control().RestartPlayer(&error));

  // From here the fixture's player pointers must not be used; the control is asked instead.
  world().Destroy(*playerObject);
  Frames(1);
  EXPECT_FALSE(control().Player().exists);
  EXPECT_EQ(control().HurtPlayer(1.f, &error), std::nullopt);
}

}  // namespace
}  // namespace centurion
