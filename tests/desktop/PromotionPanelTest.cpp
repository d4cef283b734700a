// The cross-promotion panel in the window: it opens by itself half a second after the
// main menu starts, over whatever the player opened in that moment (here the shop), as
// a modal screen: dimmed backdrop, nothing beneath takes a click, the focus on Close,
// and it closes with the mouse, Esc or the gamepad's B, leaving the player where they were.

#include <gtest/gtest.h>

#include <string>

#include "tests/desktop/WindowSession.h"

namespace {

using centurion::testing::WindowSession;
using nlohmann::json;

class PromotionPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if !defined(CENTURION_DESKTOP_BUILT)
    GTEST_SKIP() << "the desktop platform is not built (CENTURION_DESKTOP is off)";
#endif
  }
  static bool Open(WindowSession& game) {
    return game.Send("object Canvas/GameAdPanal").value("active", false);
  }
  // The shop opened before the panel's half second is up; the panel then opens over it.
  static void OpenOverTheShop(WindowSession& game) {
    ASSERT_TRUE(game.Send("load MainMenu").value("ok", false));
    game.Send("frames 3");
    ASSERT_TRUE(game.Send("press Canvas/mainMenu/ShopButton").value("pressed", false));
    ASSERT_FALSE(Open(game)) << "the panel opened before its half second";
    game.Send("advance 1");
    ASSERT_TRUE(Open(game)) << "the panel did not open half a second after the scene start";
  }
};

TEST_F(PromotionPanelTest, OverTheShopItIsModalAndEachInputClosesIt) {
  WindowSession game({});
  ASSERT_TRUE(game.started()) << "xvfb-run could not be started (install xvfb and xauth)";
  struct Way {
    const char* name;
    const char* command;
  };
  for (const Way& way : {Way{"mouse", "click Canvas/GameAdPanal/CloseButton"}, Way{"Esc", "key Escape"},
                         Way{"gamepad", "pad b"}}) {
    SCOPED_TRACE(way.name);
    OpenOverTheShop(game);
    EXPECT_EQ(game.Send("window").value("focus", ""), "Canvas/GameAdPanal/CloseButton")
        << "the focus did not move to the panel";
    const json beneath = game.Send("click Canvas/SubmainPanal/BackButton");
    EXPECT_TRUE(beneath.value("ok", false) && beneath["hit"].is_null())
        << "the shop beneath the panel took a click: " << beneath.dump();
    EXPECT_TRUE(Open(game));
    ASSERT_TRUE(game.Send(way.command).value("ok", false));
    game.Send("frames 2");
    EXPECT_FALSE(Open(game)) << "the panel stayed open";
    EXPECT_TRUE(game.Send("object Canvas/SubmainPanal/ShopPanal").value("active", false))
        << "closing the panel left the shop";
    game.Send("advance 1");
    EXPECT_FALSE(Open(game)) << "the panel opened again without a new scene start";
  }
  EXPECT_EQ(game.Finish(), 0);
}

TEST_F(PromotionPanelTest, OverTheMainMenuTheWindowsSettingsWaitUntilItCloses) {
  WindowSession game({});
  ASSERT_TRUE(game.started()) << "xvfb-run could not be started (install xvfb and xauth)";
  ASSERT_TRUE(game.Send("load MainMenu").value("ok", false));
  game.Send("advance 1");
  ASSERT_TRUE(Open(game));
  EXPECT_FALSE(game.Send("click Desktop/SettingsButton").value("ok", true))
      << "the window's settings button shows over the panel";
  game.Send("key F10");
  EXPECT_FALSE(game.Send("window").value("settingsScreen", "") == "settings")
      << "F10 opened the window's settings over the panel";
  game.Send("key Escape");
  game.Send("frames 2");
  ASSERT_FALSE(Open(game));
  EXPECT_TRUE(game.Send("click Desktop/SettingsButton").value("ok", false))
      << "the window's settings button is gone from the main menu";
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
