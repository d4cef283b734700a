// The mission HUD as shipped in the mission template, with the player that the
// mission creates, used through its widgets.

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/state/Variables.h"
#include "platform/Fps.h"
#include "platform/Services.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

// These tests play through the HUD of the real mission scene, in which the player is created at
// run time rather than placed by the test. LoadHud therefore has to come first; Player and Grenade
// then find their objects through the main camera, not by a fixed path. After that the tests act
// on the player and the widgets and compare what the widgets show.
class MissionHudTest : public GameFixture {
 protected:
  void LoadHud() {
    runtime().fps().SetAiEnabled(false);  // nothing but the test hurts the player
    Load("Mission1");
    // The player appears only once the scene has started, so one frame must pass before the check
    // below.
    Frames(1);
    ASSERT_NE(Player(), nullptr);
  }
  FpsPlayer* Player() {
    CameraControl* camera = fps().MainCameraControl();
    // Without a main camera control the result is null, which lets LoadHud report a missing player
    // as a failed assertion.
    return camera ? camera->player() : nullptr;
  }
  FpsWeapon* Grenade() {
    // This needs the camera that comes with the player, so it may be called only after LoadHud has
    // succeeded. The weapon is recognised by its number, 10, and the result is null when none has
    // it.
    GameObject* root = fps().MainCameraControl()->weaponRoot();
    for (FpsWeapon* w : root->GetComponentInChildren<PlayerWeapons>()->weaponOrder())
      if (w->weaponNumber() == 10) return w;
    return nullptr;
  }
};

TEST_F(MissionHudTest, HealthPackBarAndGrenadesWork) {
  Variables::totalHealthPacks = 2;
  Variables::totalGernades = 4;
  LoadHud();
  // This leaves 25 of 100 health, low enough for a red bar and for the pack to be usable.
  Player()->ApplyDamage(75.f);
  Frames(1);
  EXPECT_EQ(Find("Canvas/HUD/HealthBar")->slider()->value(), 25.f);
  EXPECT_EQ(Find("Canvas/HUD/HealthBar/Fill")->image()->color(), Color::Red());
  EXPECT_EQ(Find("Canvas/HUD/HealthPackButton/RemainingHealthPacks")->label()->text(), "2");
  ASSERT_TRUE(Press("Canvas/HUD/HealthPackButton"));
  EXPECT_FLOAT_EQ(Player()->health(), 100.f);
  Frames(1);
  EXPECT_EQ(Find("Canvas/HUD/HealthBar/Fill")->image()->color(), Color::White());
  EXPECT_EQ(Find("Canvas/HUD/HealthPackButton/RemainingHealthPacks")->label()->text(), "1");
  EXPECT_FALSE(Press("Canvas/HUD/HealthPackButton"));

  // The grenades arrive one second after the start. The frames already run count towards that, so
  // a further full second is enough.
  Advance(1.0);
  ASSERT_NE(Grenade(), nullptr);
  EXPECT_EQ(Grenade()->ammo(), 4);
  EXPECT_EQ(Find("Canvas/HUD/GrenadeCount")->label()->text(), "4");
}

TEST_F(MissionHudTest, InventoryEquipmentShowsWhatWasBought) {
  prefs().SetInt("IsGunSold3", 1);
  prefs().SetInt("IsGunSold4", 1);
  LoadHud();
  Find("Canvas/InventoryPanal")->SetActive(true);
  Frames(1);
  const std::string panel = "Canvas/InventoryPanal/EquipmentPanal/";
  EXPECT_FALSE(Find(panel + "Gun3/LockImage")->activeSelf());
  EXPECT_TRUE(Find(panel + "Gun1/LockImage")->activeSelf());
  EXPECT_TRUE(Find(panel + "Gun4/EquipedText")->activeSelf());
  // Gun3 is unlocked but shows its marker only after a press, unlike Gun4 above.
  ASSERT_TRUE(Press(panel + "Gun3/GunButton"));
  EXPECT_TRUE(Find(panel + "Gun3/EquipedText")->activeSelf());
}

}  // namespace
}  // namespace centurion::test
