// Enemy damage and kill accounting: CharacterDamage and LocationDamage with the
// mission statics, the player variables and the store.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/mission/CharacterDamage.h"
#include "game/mission/LevelManager.h"
#include "game/mission/LocationDamage.h"
#include "game/state/Variables.h"
#include "runtime/fps/EnemyAIImpl.h"
#include "runtime/fps/FPSPlayer.h"
#include "tests/support/GameFixture.h"

namespace centurion {
namespace {

// Two enemies with a head and a chest each, the two popups, and a player whose
// camera control the framework finds (for slow motion).
const char* kScene = R"({"objects": [
  {"name": "Popups", "children": [
    {"name": "Kill", "active": false}, {"name": "HeadShot", "active": false}]},
  {"name": "Player", "components": [
      {"class": "FPSPlayer", "fields": {"healthTextPath": "", "levelLoadFadePath": ""}}],
   "children": [{"name": "Camera", "components": [{"class": "CameraControl"}]}]},
  {"name": "Enemy", "components": [{"class": "CharacterDamage"}, {"class": "EnemyAI"}],
   "children": [
     {"name": "Head", "components": [{"class": "LocationDamage",
        "fields": {"AIComponent": "Enemy", "headShot": "HeadShot"}}]},
     {"name": "Chest", "components": [{"class": "LocationDamage", "fields": {"AIComponent": "Enemy"}}]}]},
  {"name": "Other", "components": [{"class": "CharacterDamage"}, {"class": "EnemyAI"}],
   "children": [
     {"name": "Head", "components": [{"class": "LocationDamage",
        "fields": {"AIComponent": "Other", "headShot": "HeadShot"}}]}]},
  {"name": "Loose", "components": [{"class": "LocationDamage", "fields": {"headShot": "HeadShot"}}]}
]})";

// Each test gets a fresh scene and deals damage by one of two routes. Damage calls an enemy's
// CharacterDamage directly, so only hit points, the kill count and the reward are in play. HitPart
// goes through a LocationDamage, which adds the damage multiplier, the head-shot rules and slow
// motion before the enemy is hurt. Results are read back from the LevelManager and Variables
// statics, the popups and the store.
class CharacterDamageTest : public test::GameFixture {
 protected:
  // The order matters: enemies load the player variables from the store when they start, so the
  // money is zeroed only after the first frame has run. Zeroed earlier, it could be overwritten
  // and every sum below would be off.
  void SetUp() override {
    GameFixture::SetUp();
    runtime().fps().SetAiEnabled(false);  // the enemies stand still
    LoadJson("Mission 3", kScene);
    world().RunFrame();
    // The popups are static pointers into this scene, so they must be set after the load and
    // before the first kill.
    LevelManager::EnemyKilled_PopUp1 = Find("Popups/Kill");
    LevelManager::HeadShotPopUP1 = Find("Popups/HeadShot");
    Variables::playerMoney = 0;
    Variables::playerMoneyGained = 0;
    Log();
  }
  void TearDown() override {
    // The statics outlive the fixture. Without this they would still point at this test's objects
    // once the next test begins.
    LevelManager::EnemyKilled_PopUp1 = nullptr;
    LevelManager::HeadShotPopUP1 = nullptr;
    GameFixture::TearDown();
  }

  rt::EnemyAIImpl* ai(const std::string& enemy) { return Get<rt::EnemyAIImpl>(enemy); }
  CharacterDamage* enemy(const std::string& path = "Enemy") { return Get<CharacterDamage>(path); }
  LocationDamage* part(const std::string& path) { return Get<LocationDamage>(path); }
  // A hit as the framework's weapons deal it, the attacker at distance from the part.
  void HitPart(const std::string& path, float damage, bool isPlayer, bool isExplosion = false,
               float distance = 5.f) {
    // The path must name an object with a LocationDamage; the pointer is used unchecked. The
    // attacker stands along +z from the part itself, so distance is exactly what the head-shot
    // range rule measures.
    LocationDamage* p = part(path);
    const Vec3 at = p->gameObject().position() + Vec3{0.f, 0.f, distance};
    p->ApplyDamage(damage, {0.f, 0.f, -1.f}, at, nullptr, isPlayer, isExplosion);
  }
  // Skips the body part, so no multiplier applies and no head shot can be counted, even though the
  // hit is the player's by default.
  void Damage(const std::string& path, float damage, bool isPlayer = true) {
    enemy(path)->ApplyDamage(damage, {0.f, 0.f, -1.f}, {0.f, 0.f, 5.f}, nullptr, isPlayer, false, nullptr,
                             0.f);
  }
};

TEST_F(CharacterDamageTest, TwoHitsOfSixtyMakeOneKillWithOneRewardAndAThirdChangesNothing) {
  world().gameRandom().QueueInt(45);
  // This second draw should stay unused. If the hit on the corpse paid again, the reward would
  // read 60 and the money 105 instead of 45.
  world().gameRandom().QueueInt(60);
  Damage("Enemy", 60.f);
  EXPECT_FLOAT_EQ(enemy()->hitPoints, 40.f);
  EXPECT_EQ(LevelManager::EnimesToKill, 0);
  EXPECT_EQ(Variables::playerMoney, 0);
  EXPECT_FALSE(Find("Popups/Kill")->activeSelf());

  Damage("Enemy", 60.f);
  // 40 - 60 would be -20; hit points stop at 0.
  EXPECT_FLOAT_EQ(enemy()->hitPoints, 0.f);
  EXPECT_EQ(LevelManager::EnimesToKill, 1);
  EXPECT_EQ(LevelManager::moneyGainedText, 45);
  EXPECT_EQ(Variables::playerMoney, 45);
  EXPECT_EQ(Variables::playerMoneyGained, 45);
  EXPECT_EQ(store().GetInt("playerMoney"), 45) << "the reward is saved at once";
  EXPECT_EQ(store().GetInt("playerMoneyGained"), 45);
  EXPECT_TRUE(Find("Popups/Kill")->activeSelf());

  Damage("Enemy", 60.f);
  EXPECT_EQ(LevelManager::EnimesToKill, 1);
  EXPECT_EQ(Variables::playerMoney, 45);
  EXPECT_EQ(LevelManager::moneyGainedText, 45) << "no second reward is drawn";
}

TEST_F(CharacterDamageTest, AHitToExactlyZeroKillsAndAnythingAboveDoesNot) {
  struct Case {
    float first, second;
    bool killed;
  };
  // Enemies start from 100 hit points. 50 + 50 lands on exactly 0 and kills, 99.5 leaves 0.5 and
  // does not, and 250 overshoots but is held at 0. A second value of 0 means that no second hit is
  // dealt.
  for (const Case c :
       {Case{50.f, 50.f, true}, Case{100.f, 0.f, true}, Case{99.5f, 0.f, false}, Case{250.f, 0.f, true}}) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    // The kill count is static and adds up across cases. Setting hit points back to 100 is enough
    // to make an enemy killed in an earlier case killable again.
    LevelManager::EnimesToKill = 0;
    enemy()->hitPoints = 100.f;
    Damage("Enemy", c.first);
    if (c.second > 0.f) Damage("Enemy", c.second);
    EXPECT_EQ(LevelManager::EnimesToKill, c.killed ? 1 : 0);
    EXPECT_GE(enemy()->hitPoints, 0.f) << "hit points never go below 0";
  }
}

TEST_F(CharacterDamageTest, ExplosionAndEnemyKillsPayButCountNoHeadShot) {
  // The hit is lethal, by the player, on the head and from 5 units, so the explosion flag alone is
  // what withholds the head shot.
  HitPart("Enemy/Head", 150.f, /*isPlayer=*/true, /*isExplosion=*/true);
  EXPECT_EQ(LevelManager::EnimesToKill, 1);
  EXPECT_EQ(LevelManager::HeadShots, 0);
  // No draw is queued here, so only the lower bound of the reward is certain.
  EXPECT_GE(Variables::playerMoney, 30);

  const std::int32_t afterFirst = Variables::playerMoney;
  HitPart("Other/Head", 150.f, /*isPlayer=*/false);  // another enemy's attack
  EXPECT_EQ(LevelManager::EnimesToKill, 2);
  EXPECT_EQ(LevelManager::HeadShots, 0);
  EXPECT_GE(Variables::playerMoney - afterFirst, 30);
  EXPECT_FALSE(Find("Popups/HeadShot")->activeSelf());
}

TEST_F(CharacterDamageTest, ALethalPlayerHitOnTheHeadCountsAHeadShotWithSoundAndPopup) {
  // Drops the sounds recorded so far, so that the search below sees only those of this hit.
  world().TakeSounds();
  HitPart("Enemy/Head", 100.f, true);
  EXPECT_EQ(LevelManager::EnimesToKill, 1);
  EXPECT_EQ(LevelManager::HeadShots, 1);
  EXPECT_TRUE(Find("Popups/HeadShot")->activeSelf());
  const auto sounds = world().TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "HeadShot"), sounds.end());
}

TEST_F(CharacterDamageTest, HeadHitsOnACorpseCountNoHeadShot) {
  HitPart("Enemy/Chest", 100.f, true);
  EXPECT_EQ(LevelManager::EnimesToKill, 1);
  // Near, non-explosive player hits on the head would qualify in every other respect; the enemy
  // being dead already is what rules them out.
  HitPart("Enemy/Head", 10.f, true);
  HitPart("Enemy/Head", 10.f, true);
  EXPECT_EQ(LevelManager::HeadShots, 0) << "only the hit that kills can be a head shot";
  EXPECT_EQ(LevelManager::EnimesToKill, 1);
}

TEST_F(CharacterDamageTest, AHeadShotNeedsTheAttackerNearerThanTenThousandUnits) {
  // The bound is strict: at exactly 10000 the kill counts but the head shot does not, while 9999
  // qualifies. The second shot needs the other enemy, because the first one is dead by then.
  HitPart("Enemy/Head", 100.f, true, false, 10000.f);
  EXPECT_EQ(LevelManager::EnimesToKill, 1);
  EXPECT_EQ(LevelManager::HeadShots, 0);

  HitPart("Other/Head", 100.f, true, false, 9999.f);
  EXPECT_EQ(LevelManager::HeadShots, 1);
}

TEST_F(CharacterDamageTest, APlayerHitIsMultipliedAndOthersAreNot) {
  part("Enemy/Chest")->damageMultiplier = 2.f;
  // 30 x 2 takes 100 down to 40. The same 30 from a non-player then counts once, leaving 10.
  HitPart("Enemy/Chest", 30.f, true);
  EXPECT_FLOAT_EQ(enemy()->hitPoints, 40.f);
  HitPart("Enemy/Chest", 30.f, false);
  EXPECT_FLOAT_EQ(enemy()->hitPoints, 10.f);
}

TEST_F(CharacterDamageTest, TheRewardIsDrawnBetweenThirtyAndSeventy) {
  struct Case {
    int queued;
    std::int32_t reward;
  };
  std::int32_t total = 0;
  int index = 0;
  // The range is 30 up to but not including 70. A queued value outside it gives the nearest
  // allowed reward: 70 pays 69 and 10 pays 30.
  for (const Case c : {Case{30, 30}, Case{69, 69}, Case{52, 52}, Case{70, 69}, Case{10, 30}}) {
    SCOPED_TRACE(c.queued);
    world().gameRandom().QueueInt(c.queued);
    // Even cases hit one enemy and odd cases the other. Each is killed more than once, which works
    // because its hit points are refilled first.
    CharacterDamage* target = enemy(index++ % 2 ? "Other" : "Enemy");
    target->hitPoints = 100.f;
    // Dealt as a non-player hit, so this also shows that the reward does not depend on who made
    // the kill.
    target->ApplyDamage(100.f, {}, {}, nullptr, false, false, nullptr, 0.f);
    total += c.reward;
    EXPECT_EQ(LevelManager::moneyGainedText, c.reward);
    EXPECT_EQ(Variables::playerMoney, total);
    EXPECT_EQ(Variables::playerMoneyGained, total);
  }
  // Unqueued draws stay in range too.
  for (int i = 0; i < 200; ++i) {
    // With 1 hit point left, 5 damage kills on every pass, so each pass draws a new reward.
    enemy()->hitPoints = 1.f;
    Damage("Enemy", 5.f);
    ASSERT_GE(LevelManager::moneyGainedText, 30);
    ASSERT_LT(LevelManager::moneyGainedText, 70);
  }
}

TEST_F(CharacterDamageTest, MoneyAndKillsSaturateInsteadOfOverflowing) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Even the smallest reward, 30, would carry this past the maximum, so the sum must stop there.
  // The other two counters start at the maximum, where a plain addition would overflow a signed
  // integer.
  Variables::playerMoney = kMax - 10;
  Variables::playerMoneyGained = kMax;
  LevelManager::EnimesToKill = kMax;
  Damage("Enemy", 100.f);
  EXPECT_EQ(Variables::playerMoney, kMax);
  EXPECT_EQ(Variables::playerMoneyGained, kMax);
  EXPECT_EQ(LevelManager::EnimesToKill, kMax);
}

TEST_F(CharacterDamageTest, DeathRaisesOnDieOnceAndStartsTheFrameworksDeath) {
  int raised = 0;
  // The listener is tied to the enemy's own life token and writes to a local, so it must not be
  // called after this test returns.
  enemy()->onDie.AddListener(enemy()->lifeToken(), [&] { ++raised; });
  Damage("Enemy", 100.f);
  Damage("Enemy", 100.f);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(ai("Enemy")->dead);
}

TEST_F(CharacterDamageTest, APartWithoutItsEnemyLogsAndIgnoresTheHit) {
  // Loose has no AIComponent set, so there is no enemy to pass the damage to. The hit must end
  // with the log line, before any kill or head shot is counted.
  HitPart("Loose", 100.f, true);
  EXPECT_TRUE(
      Logged(LogLevel::Info,
             "<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI script "
             "component, please set reference in inspector."));
  EXPECT_EQ(LevelManager::EnimesToKill, 0);
  EXPECT_EQ(LevelManager::HeadShots, 0);
}

TEST_F(CharacterDamageTest, AHeadShotStartsSlowMotionWhenTheChanceHolds) {
  auto* player = Get<rt::FPSPlayer>("Player");
  part("Enemy/Head")->sloMoKillChance = 0.5f;
  part("Enemy/Head")->sloMoTime = 2.f;
  // The chance is drawn when a head shot kills. 0.75 is above 0.5 and gives nothing, while the 0.5
  // queued below equals the chance and still starts slow motion, so the comparison includes the
  // bound.
  world().gameRandom().QueueFloat(0.75f);  // above the chance: none
  HitPart("Enemy/Head", 100.f, true);
  EXPECT_EQ(player->bulletTimeCount, 0);

  part("Other/Head")->sloMoKillChance = 0.5f;
  part("Other/Head")->sloMoTime = 2.f;
  world().gameRandom().QueueFloat(0.5f);
  HitPart("Other/Head", 100.f, true);
  EXPECT_EQ(player->bulletTimeCount, 1);
  // No frame runs between the hit and this check, so the end time is the current level time plus
  // the 2 s of sloMoTime.
  EXPECT_NEAR(player->slowMotionUntil, world().TimeSinceLevelLoad() + 2.f, 1e-4);
  EXPECT_FLOAT_EQ(world().TimeScale(), 1.f) << "slow motion is the player's state, not the time scale";
}

TEST_F(CharacterDamageTest, EachEnemyLoadsThePlayerVariablesWhenItStarts) {
  store().SetInt("savedVariable", 1);
  store().SetInt("playerMoney", 777);
  // 5 is neither the stored 777 nor the 0 from SetUp, so reading 777 afterwards proves a load from
  // the store. The scene is loaded again because the enemies read the store only when they start.
  Variables::playerMoney = 5;
  LoadJson("Mission 3", kScene);
  world().RunFrame();
  EXPECT_EQ(Variables::playerMoney, 777);
}

}  // namespace
}  // namespace centurion
