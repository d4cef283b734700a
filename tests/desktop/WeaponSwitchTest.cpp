// Changing the gun in hand in a fight under Xvfb, every way a player has: the
// Inventory (opened with I, a pad's B or a tap) by the mouse, the keys, the pad and
// touch, the number keys in shop order, and the touch weapon-switch control.
// Skipped only where the desktop platform is not built.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/WindowSession.h"

namespace {

using centurion::testing::WindowSession;
using nlohmann::json;

constexpr const char* kGun6 = "Canvas/InventoryPanal/EquipmentPanal/Gun6/GunButton";

class WeaponSwitchTest : public centurion::testing::WindowGameTest {
 protected:
  WeaponSwitchTest() : WindowGameTest("weapons") {}

  // A fight carrying guns 1, 4 (free) and 6, with gun 4 in hand.
  static void StartFight(WindowSession& game) {
    game.Send("pref set IsGunSold1 int 1");
    game.Send("pref set IsGunSold6 int 1");
    ASSERT_TRUE(game.Send("mission Mission1").value("ok", false));
    game.Send("ai off");
    game.Send("advance 3");
    ASSERT_EQ(game.Send("weapons").value("inHand", 0), 4);
  }

  // A finger lands on the widget drawn at path and lifts.
  bool Tap(WindowSession& game, const std::string& path) {
    const std::string file = (dir_ / "layout.json").string();
    game.Send("layout " + file);
    std::ifstream in(file);
    const json items = json::parse(in, nullptr, false);
    for (const json& item : items.is_array() ? items : json::array()) {
      if (item.value("path", "") != path) continue;
      const json& r = item["rect"];
      const std::string at = std::to_string(r[0].get<float>() + r[2].get<float>() / 2) + " " +
                             std::to_string(r[1].get<float>() + r[3].get<float>() / 2);
      game.Send("touch down 9 " + at);
      game.Send("touch up 9 " + at);
      game.Send("frames 2");
      return true;
    }
    return false;
  }

  // Presses a key until the menu focus is on path.
  static bool FocusByKey(WindowSession& game, const std::string& path) {
    for (int step = 0; step < 40; ++step) {
      if (game.Send("window").value("focus", "") == path) return true;
      game.Send("key Tab");
    }
    return false;
  }
};

TEST_F(WeaponSwitchTest, TheInventoryTakesAGunInHandByMouseKeysPadAndTouch) {
  for (const char* way : {"mouse", "keys", "pad", "touch"}) {
    SCOPED_TRACE(way);
    WindowSession game(std::string(way) == "touch" ? std::vector<std::string>{"--touch"}
                                                   : std::vector<std::string>{});
    ASSERT_TRUE(game.started()) << "xvfb-run could not be started (install xvfb and xauth)";
    StartFight(game);
    const std::string w = way;
    if (w == "touch")
      ASSERT_TRUE(Tap(game, "Canvas/HUD/InventoryButton"));
    else
      game.Send(w == "pad" ? "pad b" : "key i");
    game.Send("frames 2");
    ASSERT_EQ(game.Send("get LevelManager.InventoryPanal")["value"].value("active", false), true);
    if (w == "mouse") {
      game.Send(std::string("click ") + kGun6);
    } else if (w == "keys") {
      ASSERT_TRUE(FocusByKey(game, kGun6));
      game.Send("key Return");
    } else if (w == "pad") {
      ASSERT_TRUE(game.Choose(kGun6));
    } else {
      ASSERT_TRUE(Tap(game, kGun6));
    }
    game.Send("frames 2");
    EXPECT_EQ(game.Send("weapons").value("inHand", 0), 6);
    EXPECT_EQ(
        game.Send("object Canvas/InventoryPanal/EquipmentPanal/Gun6/SelectedText").value("active", false),
        true);
    EXPECT_EQ(
        game.Send("object Canvas/InventoryPanal/EquipmentPanal/Gun4/SelectedText").value("active", true),
        false);
    EXPECT_EQ(game.Finish(), 0);
  }
}

TEST_F(WeaponSwitchTest, NumberKeysPickTheCarriedGunsInShopOrderAndTheTouchControlTheNext) {
  WindowSession game({});
  ASSERT_TRUE(game.started()) << "xvfb-run could not be started (install xvfb and xauth)";
  StartFight(game);
  const std::vector<std::pair<const char*, int>> steps = {
      {"key 3", 6}, {"key 1", 1}, {"key 9", 1}, {"key 2", 4}};
  for (const auto& [key, inHand] : steps) {
    game.Send(key);
    game.Send("frames 1");
    EXPECT_EQ(game.Send("weapons").value("inHand", 0), inHand) << key;
  }
  game.Send("touch down 1 250 520");  // the first finger turns the touch controls on
  game.Send("touch up 1 250 520");
  game.Send("frames 2");
  ASSERT_TRUE(Tap(game, "Touch/Weapon"));
  EXPECT_EQ(game.Send("weapons").value("inHand", 0), 6) << "the weapon-switch control takes the next gun";
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
