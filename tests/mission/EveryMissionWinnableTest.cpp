// The mission data against the player's weapons: in every mission, the rounds a
// player carries, at one hit in two, do enough damage to kill the mission's target
// of the enemies its spawner group makes at its place on the difficulty curve. A
// curve that outgrows the ammunition leaves missions no player can win, whatever
// the simulator's bot manages.

#include <gtest/gtest.h>

#include <string>

#include "runtime/fps/FpsControl.h"
#include "runtime/fps/FpsFrameworkImpl.h"
#include "tests/mission/MissionFixture.h"

namespace centurion {
namespace {

class EveryMissionWinnableTest : public test::MissionFixture {
 protected:
  // Damage in all the player's rounds (magazines included) at the mission's start.
  float DamageInRounds() {
    CameraControl* camera = runtime().fps().MainCameraControl();
    GameObject* root = camera ? camera->weaponRoot() : nullptr;
    PlayerWeapons* list = root ? root->GetComponentInChildren<PlayerWeapons>() : nullptr;
    EXPECT_NE(list, nullptr) << "the player has no weapon list";
    float damage = 0.f;
    if (list)
      for (const FpsWeapon* weapon : list->weaponOrder())
        if (!weapon->isMelee())
          damage += static_cast<float>(weapon->ammo() + weapon->magazine()) * weapon->shotDamage();
    return damage;
  }

  // The hit points of an enemy the mission's active group makes.
  float EnemyHitPoints() {
    rt::FpsControl fps(runtime().fps());
    std::string error;
    const auto id = fps.Spawn(&error);
    EXPECT_TRUE(id) << error;
    for (const rt::EnemyState& enemy : fps.Enemies())
      if (id && enemy.id == *id) return enemy.hitPoints;
    return 0.f;
  }
};

TEST_F(EveryMissionWinnableTest, HalfThePlayersShotsKillEachMissionsTarget) {
  for (int number = 1; number <= 100; ++number) {
    SCOPED_TRACE("Mission" + std::to_string(number));
    StartMission("Mission" + std::to_string(number));
    Frames(1);
    rt::FpsControl(runtime().fps()).SetAiEnabled(false);
    const float needed = static_cast<float>(Target()) * EnemyHitPoints();
    const float carried = DamageInRounds();
    ASSERT_GT(needed, 0.f);
    EXPECT_LE(needed, 0.5f * carried)
        << "the target takes " << needed << " damage; the rounds carry " << carried;
  }
}

}  // namespace
}  // namespace centurion
