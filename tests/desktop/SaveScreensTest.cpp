// The two save screens in the window, as a player meets them under Xvfb: a real
// click on a drawn button does what the button says; the keyboard alone and the
// gamepad alone reach every button through the visible focus, step the slot number
// and leave for the main menu; the driver's `gui` list stays the screen's own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/desktop/WindowSession.h"

namespace {

namespace fs = std::filesystem;
using centurion::testing::WindowSession;
using nlohmann::json;

class SaveScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if !defined(CENTURION_DESKTOP_BUILT)
    GTEST_SKIP() << "the desktop platform is not built (CENTURION_DESKTOP is off)";
#endif
  }
  static int Experience(WindowSession& game) {
    return game.Send("get Variables.playerExpereience").value("value", -1);
  }
};

TEST_F(SaveScreensTest, ARealClickPressesTheDrawnButtonAndTheGuiListStaysTheScreens) {
  WindowSession game({});
  ASSERT_TRUE(game.started()) << "xvfb-run could not be started (install xvfb and xauth)";
  ASSERT_TRUE(game.Send("load SaveDemo").value("ok", false));
  game.Send("advance 0.2");
  game.Send("random int 60");
  const json click = game.Send("click \"Gui/Kill Monster\"");
  ASSERT_TRUE(click.value("ok", false)) << click.dump();
  EXPECT_EQ(click.value("hit", ""), "Gui/Kill Monster");
  game.Send("advance 0.2");
  EXPECT_EQ(Experience(game), 60) << "the click did not reach the screen's button";

  // The screen's own elements, in its order; the window's way back is not one of them.
  const json gui = game.Send("gui");
  std::vector<std::string> buttons;
  for (const auto& e : gui["elements"])
    if (e.value("kind", "") == "button") buttons.push_back(e.value("text", ""));
  EXPECT_EQ(buttons, (std::vector<std::string>{"Kill Monster", "Load", "Save"}));

  ASSERT_TRUE(game.Send("click Gui/BackButton").value("ok", false));
  game.Send("advance 0.5");
  EXPECT_EQ(game.Scene(), "MainMenu") << "the way back did not lead to the main menu";
  EXPECT_EQ(game.Finish(), 0);
}

TEST_F(SaveScreensTest, KeysAloneReachEveryControlStepTheSlotAndLeave) {
  WindowSession game({});
  ASSERT_TRUE(game.started()) << "xvfb-run could not be started (install xvfb and xauth)";
  ASSERT_TRUE(game.Send("load SaveSlotDemo").value("ok", false));
  game.Send("advance 0.2");
  // The screen opens on its main action; the first arrow only shows the focus.
  EXPECT_EQ(game.Send("key Down").value("focus", ""), "Gui/Kill Monster");
  EXPECT_EQ(game.Send("key Down").value("focus", ""), "Gui/Save");
  EXPECT_EQ(game.Send("key Right").value("focus", ""), "Gui/Load");
  EXPECT_EQ(game.Send("key Down").value("focus", ""), "Gui/BackButton");
  EXPECT_EQ(game.Send("key Up").value("focus", ""), "Gui/Save");
  EXPECT_EQ(game.Send("key Up").value("focus", ""), "Gui/Kill Monster");
  game.Send("random int 70");
  game.Send("key Return");
  game.Send("frames 2");
  EXPECT_EQ(Experience(game), 70) << "Enter did not press the focused button";

  // Up to the slot field; Right steps its number, as a gamepad player needs.
  game.Send("key Up");
  EXPECT_EQ(game.Send("key Up").value("focus", ""), "Gui/Field0");
  game.Send("key Right");
  game.Send("key Right");
  game.Send("frames 2");
  EXPECT_EQ(game.Send("get MultiIndexSaving.indexSaveSlot").value("value", ""), "2");
  game.Send("key Left");
  game.Send("frames 2");
  EXPECT_EQ(game.Send("get MultiIndexSaving.indexSaveSlot").value("value", ""), "1");

  game.Send("key Escape");
  game.Send("advance 0.5");
  EXPECT_EQ(game.Scene(), "MainMenu") << "Esc did not leave the screen";
  EXPECT_EQ(game.Finish(), 0);
}

TEST_F(SaveScreensTest, TheGamepadAloneSavesToASlotAndGoesBack) {
  WindowSession game({});
  ASSERT_TRUE(game.started()) << "xvfb-run could not be started (install xvfb and xauth)";
  ASSERT_TRUE(game.Send("load SaveSlotDemo").value("ok", false));
  game.Send("advance 0.2");
  ASSERT_TRUE(game.FocusOn("Gui/Field0"));
  game.Send("pad dpright");
  game.Send("pad dpright");
  game.Send("pad dpright");
  game.Send("frames 2");
  ASSERT_TRUE(game.Choose("Gui/Save"));
  EXPECT_EQ(game.Send("pref get savedVariable3").value("value", 0), 1) << "Save did not write slot 3";
  game.Send("pad b");
  game.Send("advance 0.5");
  EXPECT_EQ(game.Scene(), "MainMenu") << "B did not leave the screen";
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
