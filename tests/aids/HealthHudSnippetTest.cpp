// The mission HUD pieces as shipped in data/scenes/_mission_hud.json, loaded with a
// player of the FPS framework and used through their widgets.

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/state/Variables.h"
#include "platform/Fps.h"
#include "platform/Services.h"
#include "tests/aids/HealthTestScene.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

// These tests check that the shipped HUD file works with a live player. LoadHud parses the file,
// adds the player object from the test scene and loads the result as one scene. The tests then
// damage the player, press widgets and read labels, colours and the grenade weapon, so a wrong
// path or handler name in the file shows up as a failure.
class HealthHudSnippetTest : public GameFixture {
 protected:
  void LoadHud() {
    std::ifstream in(std::string(CENTURION_DATA_DIR) + "/scenes/_mission_hud.json");
    ASSERT_TRUE(in) << "no mission HUD file";
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value and
    // is reported by the assertion below.
    nlohmann::json hud = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(hud.is_discarded());
    // The player object of the test HUD, after the snippet's objects.
    const nlohmann::json test = nlohmann::json::parse(HudScene());
    // Only the player is taken over. The test scene's own canvas and logic object would double the
    // widgets and components that the file brings.
    for (const auto& object : test["objects"])
      if (object["name"] == "Player") hud["objects"].push_back(object);
    LoadJson("Mission1", hud.dump());
  }
  FpsPlayer* Player() { return Get<FpsPlayer>("Player"); }
};

TEST_F(HealthHudSnippetTest, HealthPackBarAndGrenadesWork) {
  Variables::totalHealthPacks = 2;
  Variables::totalGernades = 4;
  LoadHud();
  // 100 - 75 leaves 25, which is within the red range of 30 and below.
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
  // One pack is left, but health is full again, so the button must refuse the press.
  EXPECT_FALSE(Press("Canvas/HUD/HealthPackButton"));

  Advance(1.0);
  EXPECT_EQ(Get<FpsWeapon>("Player/Camera/Weapons/Grenade")->ammo(), 4);
  EXPECT_EQ(Find("Canvas/HUD/GrenadeCount")->label()->text(), "4");
}

TEST_F(HealthHudSnippetTest, InventoryEquipmentShowsWhatWasBought) {
  prefs().SetInt("IsGunSold3", 1);
  prefs().SetInt("IsGunSold4", 1);
  LoadHud();
  // The flags are stored before the panel opens, and the items are checked one frame after it is
  // activated. Gun4 shows its marker at once, while Gun3 needs the press below.
  Find("Canvas/InventoryPanal")->SetActive(true);
  Frames(1);
  const std::string panel = "Canvas/InventoryPanal/EquipmentPanal/";
  EXPECT_FALSE(Find(panel + "Gun3/LockImage")->activeSelf());
  EXPECT_TRUE(Find(panel + "Gun1/LockImage")->activeSelf());
  EXPECT_TRUE(Find(panel + "Gun4/EquipedText")->activeSelf());
  ASSERT_TRUE(Press(panel + "Gun3/GunButton"));
  EXPECT_TRUE(Find(panel + "Gun3/EquipedText")->activeSelf());
}

}  // namespace
}  // namespace centurion::test
