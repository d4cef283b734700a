// Grenades in a mission: the count label, the one-off fill of the grenade weapon and
// the spend of shots that take ammunition.

#include <string>

#include "game/aids/Gernade_Script.h"
#include "game/state/Variables.h"
#include "platform/Fps.h"
#include "platform/Services.h"
#include "tests/aids/HealthTestScene.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

// Plays a small mission scene forward in time and checks how the stored grenade count and a
// weapon's ammunition move together. Each test sets Variables::totalGernades first, then loads the
// scene and lets game time run to the one-off fill after a second. From then on the two counts are
// separate: a shot of the chosen grenade weapon lowers both, while the stored count stops at zero
// even if the weapon still has rounds.
class GrenadeTest : public GameFixture {
 protected:
  void LoadHud(const HudOptions& options = {}) { LoadJson("Mission1", HudScene(options)); }
  // Looks the weapon up afresh on each call, so no pointer outlives a scene load. The name must be
  // that of an object under Weapons in HudScene.
  FpsWeapon* Weapon(const std::string& name) { return Get<FpsWeapon>("Player/Camera/Weapons/" + name); }
};

TEST_F(GrenadeTest, StoredCountIsAddedToTheGrenadeWeaponAfterOneSecond) {
  Variables::totalGernades = 3;
  LoadHud();
  // Sixty frames make up the one-second wait: 59 leave the weapon empty and the next one fills it.
  Frames(59);
  EXPECT_EQ(Weapon("Grenade")->ammo(), 0);
  Frames(1);
  EXPECT_EQ(Weapon("Grenade")->ammo(), 3);
  Advance(5.0);  // once only
  EXPECT_EQ(Weapon("Grenade")->ammo(), 3);
  EXPECT_EQ(Weapon("Bow")->ammo(), 12);
  EXPECT_EQ(Find("Canvas/HUD/Grenades")->label()->text(), "3");
}

// The weapon starts with 4 rounds and 2 are stored, so a fill that overwrote the ammunition would
// show 2 instead of 6.
TEST_F(GrenadeTest, FillIsAnAdditionToTheWeaponsOwnAmmunition) {
  Variables::totalGernades = 2;
  LoadHud({.grenadeOwnAmmo = 4});
  Advance(1.0);
  EXPECT_EQ(Weapon("Grenade")->ammo(), 6);
}

TEST_F(GrenadeTest, RoutineWaitsWhileTheGameIsPaused) {
  Variables::totalGernades = 3;
  LoadHud();
  Frames(30);
  engine().SetTimeScale(0.f);
  // The wait counts scaled time: 30 frames before the pause and 30 after it make the 60, and the
  // 300 in between add nothing.
  Frames(300);
  EXPECT_EQ(Weapon("Grenade")->ammo(), 0);
  engine().SetTimeScale(1.f);
  Frames(29);
  EXPECT_EQ(Weapon("Grenade")->ammo(), 0);
  Frames(1);
  EXPECT_EQ(Weapon("Grenade")->ammo(), 3);
}

// Two stored rounds and one of its own give the weapon 3. The shots leave weapon and store at 2
// and 1, then 1 and 0, then 0 and 0; a fourth finds no round and returns false.
TEST_F(GrenadeTest, EachThrowLowersTheWeaponAndTheStoredCountButNeverBelowZero) {
  Variables::totalGernades = 2;
  LoadHud({.grenadeOwnAmmo = 1});
  Advance(1.0);
  ASSERT_EQ(Weapon("Grenade")->ammo(), 3);
  ASSERT_TRUE(Weapon("Grenade")->Fire());
  EXPECT_EQ(Weapon("Grenade")->ammo(), 2);
  EXPECT_EQ(Variables::totalGernades, 1);
  // A frame lets the label catch up; it shows the stored 1, not the weapon's 2.
  Frames(1);
  EXPECT_EQ(Find("Canvas/HUD/Grenades")->label()->text(), "1");
  ASSERT_TRUE(Weapon("Grenade")->Fire());
  ASSERT_TRUE(Weapon("Grenade")->Fire());  // the weapon's own round
  EXPECT_EQ(Weapon("Grenade")->ammo(), 0);
  EXPECT_EQ(Variables::totalGernades, 0);
  EXPECT_FALSE(Weapon("Grenade")->Fire());
  EXPECT_EQ(Variables::totalGernades, 0);
}

TEST_F(GrenadeTest, OtherWeaponsSpendOnlyTheirOwnAmmunition) {
  Variables::totalGernades = 3;
  LoadHud();
  Advance(1.0);
  ASSERT_TRUE(Weapon("Bow")->Fire());
  EXPECT_EQ(Weapon("Bow")->ammo(), 11);
  ASSERT_TRUE(Weapon("Rifle")->Fire());
  // The rifle pays from its magazine, 30 to 29, and its reserve of 90 stays whole.
  EXPECT_EQ(Weapon("Rifle")->magazine(), 29);
  EXPECT_EQ(Weapon("Rifle")->ammo(), 90);
  ASSERT_TRUE(Weapon("Knife")->Fire());
  EXPECT_EQ(Variables::totalGernades, 3);
  EXPECT_EQ(Weapon("Grenade")->ammo(), 3);
}

TEST_F(GrenadeTest, WeaponNumberFieldChoosesTheGrenadeWeapon) {
  Variables::totalGernades = 2;
  // The bow has number 15 in the scene, so it gets the 2 stored rounds on top of its 12, and its
  // shots lower the stored count.
  LoadHud({.grenadeWeaponNumber = 15});
  Advance(1.0);
  EXPECT_EQ(Weapon("Bow")->ammo(), 14);
  EXPECT_EQ(Weapon("Grenade")->ammo(), 0);
  ASSERT_TRUE(Weapon("Bow")->Fire());
  EXPECT_EQ(Variables::totalGernades, 1);
}

TEST_F(GrenadeTest, MissingGrenadeWeaponIsAnErrorAndAddsNothing) {
  Variables::totalGernades = 3;
  LoadHud({.grenadeWeaponNumber = 42});
  Advance(1.0);
  EXPECT_TRUE(Logged(LogLevel::Error, "Gernade_Script: no weapon with weapon number 42"));
  EXPECT_EQ(Weapon("Grenade")->ammo(), 0);
  EXPECT_EQ(Weapon("Bow")->ammo(), 12);
}

TEST_F(GrenadeTest, NoPlayerAfterTheWaitIsAnError) {
  Variables::totalGernades = 3;
  LoadHud({.playerActive = false});
  Advance(1.0);
  EXPECT_TRUE(Logged(LogLevel::Error, "Gernade_Script: no player weapons found through the main camera"));
  Find("Player")->SetActive(true);
  // Two more seconds would be time enough for another wait, so an empty weapon shows that the
  // failed fill is not tried again.
  Advance(2.0);
  EXPECT_EQ(Weapon("Grenade")->ammo(), 0);  // the routine ran once
}

TEST_F(GrenadeTest, WithoutAGrenadeScriptNoShotTouchesTheStoredCount) {
  Variables::totalGernades = 3;
  LoadHud();  // a scene with the script, then one without
  // Anything the first scene's script left attached to shots would show here as a stored count
  // below 3.
  LoadHud({.withGrenadeScript = false, .grenadeOwnAmmo = 2});
  Advance(1.0);
  ASSERT_TRUE(Weapon("Grenade")->Fire());
  ASSERT_TRUE(Weapon("Bow")->Fire());
  EXPECT_EQ(Weapon("Grenade")->ammo(), 1);
  EXPECT_EQ(Weapon("Bow")->ammo(), 11);
  EXPECT_EQ(Variables::totalGernades, 3);
}

// Adding -2 to the weapon's single round would give -1. It keeps the 1, and spending it neither
// lowers the count further nor lifts it to 0.
TEST_F(GrenadeTest, NegativeStoredCountAddsNothingAndStaysAsItIs) {
  Variables::totalGernades = -2;
  LoadHud({.grenadeOwnAmmo = 1});
  Advance(1.0);
  EXPECT_EQ(Weapon("Grenade")->ammo(), 1);
  ASSERT_TRUE(Weapon("Grenade")->Fire());
  EXPECT_EQ(Variables::totalGernades, -2);
}

}  // namespace
}  // namespace centurion::test
