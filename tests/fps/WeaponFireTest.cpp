// The fire operation: the shot hook against the framework's own spend, magazines,
// melee swings and the player's weapon list.

#include <gtest/gtest.h>

#include <memory>

#include "platform/Services.h"
#include "runtime/fps/FpsControl.h"
#include "runtime/fps/PlayerWeaponsImpl.h"
#include "runtime/fps/WeaponBehavior.h"
#include "tests/fps/FpsTestSupport.h"

namespace centurion {
namespace {

// Spends the round itself, as a hook that takes over the spend must, so a test can tell one spend
// from two by the weapon's total.
class CountingHook final : public ShotSpendHook {
 public:
  void OnShotSpendsAmmo(FpsWeapon& weapon) override {
    ++calls;
    weapon.SetAmmo(weapon.ammo() - 1);
    ++spentByHook;
  }
  int calls = 0;
  int spentByHook = 0;
  // Handed to SetShotHook beside the raw pointer; once it is reset, shots stop reaching the hook
  // even though the object still exists.
  std::shared_ptr<const int> life = std::make_shared<const int>(0);
};

class WeaponFireTest : public test::FpsFixture {
 protected:
  // The order matters: the base fixture, then the scene and one frame, and only then the lookup
  // through playerObject.
  void SetUp() override {
    FpsFixture::SetUp();
    SetUpScene();
    Frames(1);
    weapons = playerObject->GetComponentInChildren<rt::PlayerWeaponsImpl>();
    ASSERT_NE(weapons, nullptr);
  }
  // The cast is unchecked and callers use the result without a null test, so pass only a number
  // the fresh player carries: 4 or 10.
  rt::WeaponBehavior* Weapon(std::int32_t number) {
    return static_cast<rt::WeaponBehavior*>(weapons->Find(number));
  }
  rt::PlayerWeaponsImpl* weapons = nullptr;
};

TEST_F(WeaponFireTest, AFreshPlayerCarriesTheFreeGunWithAMagazineAndAGrenadeWeaponWithoutOne) {
  rt::FpsControl control(runtime().fps());
  const auto list = control.Weapons();
  // An assertion, since the lines below index both entries.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].weaponNumber, 4);
  EXPECT_EQ(list[0].name, "Assault Rifle");
  EXPECT_TRUE(list[0].magazine);
  EXPECT_EQ(list[1].weaponNumber, 10);
  EXPECT_FALSE(list[1].magazine);
  EXPECT_EQ(list[1].ammo, 0);
  EXPECT_EQ(control.InHand(), 4);
}

TEST_F(WeaponFireTest, WithoutAHookAShotLowersTheWeaponsOwnTotal) {
  rt::WeaponBehavior* grenade = Weapon(10);
  EXPECT_FALSE(grenade->Fire()) << "nothing to throw";
  EXPECT_EQ(grenade->ammo(), 0);
  grenade->SetAmmo(3);
  EXPECT_TRUE(grenade->Fire());
  EXPECT_EQ(grenade->ammo(), 2);
}

TEST_F(WeaponFireTest, AHookTakesOverTheSpendOfWeaponsWithoutAMagazineOnly) {
  CountingHook hook;
  fps().SetShotHook(hook.life, &hook);
  rt::WeaponBehavior* grenade = Weapon(10);
  grenade->SetAmmo(3);
  // The total goes from 3 to 2; a second spend by the framework would leave 1.
  ASSERT_TRUE(grenade->Fire());
  EXPECT_EQ(hook.calls, 1);
  EXPECT_EQ(grenade->ammo(), 2) << "the hook's spend only, not the framework's as well";

  rt::WeaponBehavior* pistol = Weapon(4);
  // Loaded rounds are counted apart from the total, so a rifle shot lowers the magazine and leaves
  // ammo() as it was.
  const std::int32_t ammo = pistol->ammo(), magazine = pistol->magazine();
  ASSERT_TRUE(pistol->Fire());
  EXPECT_EQ(pistol->magazine(), magazine - 1);
  EXPECT_EQ(pistol->ammo(), ammo);
  EXPECT_EQ(hook.calls, 1) << "a magazine shot never reaches the hook";

  hook.life.reset();  // the hook's owner is gone: the framework spends again
  ASSERT_TRUE(grenade->Fire());
  EXPECT_EQ(hook.calls, 1);
  EXPECT_EQ(grenade->ammo(), 1);
}

TEST_F(WeaponFireTest, AnEmptyMagazineReloadsInsteadOfShootingAndTheLastRoundsGoIn) {
  rt::WeaponBehavior* rifle = Weapon(4);
  rifle->bulletsLeft = 0;
  rifle->SetAmmo(5);
  // The refused shot starts the reload, but the rounds move only after reloadSeconds: magazine 0
  // and total 5 become 5 and 0.
  EXPECT_FALSE(rifle->Fire());
  EXPECT_TRUE(rifle->reloading());
  Advance(rifle->reloadSeconds);
  EXPECT_EQ(rifle->magazine(), 5);
  EXPECT_EQ(rifle->ammo(), 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(rifle->Fire());
    // Waiting out the interval after the fifth shot too leaves the empty magazine as the reason
    // the next one fails.
    Advance(rifle->fireInterval);
  }
  EXPECT_FALSE(rifle->Fire());
  EXPECT_FALSE(rifle->reloading()) << "nothing left to reload";
  EXPECT_EQ(rifle->magazine(), 0);
}

TEST_F(WeaponFireTest, AMeleeSwingSpendsNothing) {
  CountingHook hook;
  fps().SetShotHook(hook.life, &hook);
  rt::WeaponBehavior* grenade = Weapon(10);
  // Set on the weapon without a magazine, whose ordinary shot would have called the hook.
  grenade->meleeSwing = true;
  grenade->SetAmmo(2);
  EXPECT_TRUE(grenade->Fire());
  EXPECT_EQ(grenade->ammo(), 2);
  EXPECT_EQ(hook.calls, 0);
}

TEST_F(WeaponFireTest, TheControlFiresByWeaponNumber) {
  rt::FpsControl control(runtime().fps());
  std::string error;
  Weapon(10)->SetAmmo(2);
  EXPECT_EQ(control.Fire(10, &error), 1);
  // The player carries no weapon 42: the result is empty, not zero, and the reason goes into
  // error.
  EXPECT_EQ(control.Fire(42, &error), std::nullopt);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace centurion
