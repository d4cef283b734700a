// The six guns of the gun table, each fought with: its magazine, reserve and damage
// come from its row, it fires no faster than its rate, the shot that empties the
// magazine reloads it by itself in the row's reload time, and R's reload tops up a
// magazine that is not full.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "runtime/fps/PlayerWeaponsImpl.h"
#include "runtime/fps/WeaponBehavior.h"
#include "tests/fps/FpsTestSupport.h"

namespace centurion {
namespace {

class GunTableTest : public test::FpsFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    FpsFixture::SetUp();
    for (int gun = 1; gun <= 6; ++gun) prefs().SetInt("IsGunSold" + std::to_string(gun), 1);
    SetUpScene();
    Frames(1);
    auto* weapons = playerObject->GetComponentInChildren<rt::PlayerWeaponsImpl>();
    ASSERT_NE(weapons, nullptr);
    weapon = static_cast<rt::WeaponBehavior*>(weapons->Find(GetParam()));
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(weapon->gun(), nullptr);
    row = *weapon->gun();
  }
  rt::WeaponBehavior* weapon = nullptr;
  GunData row;
};

TEST_P(GunTableTest, TheGunCarriesItsRow) {
  EXPECT_EQ(weapon->gameObject().name(), row.name);
  EXPECT_EQ(weapon->magazine(), row.magazine);
  EXPECT_EQ(weapon->ammo(), row.reserve);
  EXPECT_FLOAT_EQ(weapon->shotDamage(), row.damage);
}

TEST_P(GunTableTest, ItFiresNoFasterThanItsRate) {
  ASSERT_TRUE(weapon->Fire());
  if (row.magazine > 1) {
    EXPECT_FALSE(weapon->Fire()) << "a second shot at once";
    Advance(row.fireInterval * 0.5);
    EXPECT_FALSE(weapon->Fire()) << "half the interval later";
    Advance(row.fireInterval * 0.5 + 1e-3);
    EXPECT_TRUE(weapon->Fire()) << "a whole interval later";
  }
}

TEST_P(GunTableTest, TheShotThatEmptiesTheMagazineReloadsInTheRowsTime) {
  const int reserve = weapon->ammo();
  for (int shot = 0; shot < row.magazine; ++shot) {
    ASSERT_TRUE(weapon->Fire()) << "shot " << shot;
    if (shot + 1 < row.magazine) Advance(row.fireInterval + 1e-3);
  }
  EXPECT_EQ(weapon->magazine(), 0);
  EXPECT_TRUE(weapon->reloading()) << "reloads by itself";
  Advance(std::max(row.fireInterval, row.reloadSeconds) - 0.1);
  EXPECT_FALSE(weapon->Fire()) << "no shot while reloading";
  Advance(0.2);
  EXPECT_FALSE(weapon->reloading());
  EXPECT_EQ(weapon->magazine(), row.magazine);
  EXPECT_EQ(weapon->ammo(), reserve - row.magazine);
}

TEST_P(GunTableTest, AReloadTopsUpAMagazineThatIsNotFullOnly) {
  EXPECT_FALSE(weapon->Reload()) << "a full magazine";
  ASSERT_TRUE(weapon->Fire());
  if (row.magazine == 1) return;  // that shot started a reload already
  ASSERT_TRUE(weapon->Reload());
  EXPECT_FALSE(weapon->Reload()) << "one is under way";
  Advance(row.reloadSeconds + 0.05);
  EXPECT_EQ(weapon->magazine(), row.magazine);
  EXPECT_EQ(weapon->ammo(), row.reserve - 1);
  weapon->SetAmmo(0);
  weapon->bulletsLeft = 0;
  EXPECT_FALSE(weapon->Reload()) << "nothing left to load";
  EXPECT_FALSE(weapon->Fire());
}

INSTANTIATE_TEST_SUITE_P(EveryGun, GunTableTest, ::testing::Range(1, 7),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Gun" + std::to_string(info.param);
                         });

class GunTableDataTest : public test::GameFixture {};

// The six guns play differently: any two differ in how they fire (single or
// automatic, pellets, splash) or by at least half in damage per second or in range.
TEST_F(GunTableDataTest, NoTwoGunsHandleAlike) {
  const std::vector<GunData>& guns = runtime().fps().Guns();
  ASSERT_EQ(guns.size(), 6u);
  const auto perSecond = [](const GunData& g) { return g.damage * g.pellets / g.fireInterval; };
  const auto apart = [](float a, float b) { return std::max(a, b) >= 1.5f * std::min(a, b); };
  for (std::size_t i = 0; i < guns.size(); ++i)
    for (std::size_t j = i + 1; j < guns.size(); ++j) {
      const GunData& a = guns[i];
      const GunData& b = guns[j];
      const bool firesOtherwise = a.automatic != b.automatic || (a.pellets > 1) != (b.pellets > 1) ||
                                  (a.splashRadius > 0) != (b.splashRadius > 0);
      EXPECT_TRUE(firesOtherwise || apart(perSecond(a), perSecond(b)) || apart(a.range, b.range))
          << a.name << " and " << b.name << " handle alike";
    }
}

// A gun the table gives every player is the one the weapon screen shows unlocked
// before anything is bought, and no other.
TEST_F(GunTableDataTest, TheFreeGunsAreTheOnesTheWeaponScreenUnlocksFromTheStart) {
  Load("MainMenu");
  for (const GunData& gun : runtime().fps().Guns()) {
    const std::string button = "Canvas/SubmainPanal/WeaponMainMenu/EquipmentPanal/Gun" +
                               std::to_string(gun.weaponNumber) + "/GunButton";
    EXPECT_EQ(Find(button)->button()->interactable(), gun.freeFromStart) << gun.name;
  }
}

}  // namespace
}  // namespace centurion
