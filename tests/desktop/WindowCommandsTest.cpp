// The window's own driver commands check their words before they act, as every driver
// command does: a bad line answers ok:false with a sentence and changes nothing (no
// gamepad attached by a bad `pad` line, no finger left down by a bad `touch` line).
// Skipped only where the desktop platform is not built.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>

#include "runtime/store/PrefStore.h"
#include "runtime/store/SqliteBackend.h"
#include "tests/desktop/WindowSession.h"
#include "tests/desktop/WindowTestEnvironment.h"

namespace {

using centurion::testing::WindowSession;
using nlohmann::json;

class WindowCommands : public centurion::testing::WindowGameTest {
 protected:
  WindowCommands() : WindowGameTest("window-commands") {}
};

TEST_F(WindowCommands, BadLinesAreRefusedBeforeTheyAct) {
  WindowSession game({});
  ASSERT_TRUE(game.started()) << "xvfb-run could not be started (install xvfb and xauth)";
  ASSERT_TRUE(game.Send("load Splash").value("ok", false));
  struct Case {
    const char* line;
    const char* error;  // a part of the answer's sentence
  };
  const Case cases[] = {
      {"pad", "usage: pad BUTTON"},
      {"pad nosuch", "no gamepad button named 'nosuch'"},
      {"pad down", "no gamepad button named 'down'"},
      {"pad a b", "pad takes a button"},
      {"pad a b c d", "usage: pad BUTTON"},
      {"pad axis nosuch 0.5", "no gamepad axis named 'nosuch'"},
      {"pad axis lefty far", "pad axis takes a number"},
      {"pad axis lefty nan", "pad axis takes a number"},
      {"pad axis leftx -2", "pad axis takes a number from -1 to 1"},
      {"pad axis lt -1", "from 0 to 1 for a trigger"},
      {"pad axis righttrigger 1.5", "from 0 to 1 for a trigger"},
      {"window blah", "window takes nothing"},
      {"window focus", "window takes nothing"},
      {"window focus lost now", "usage: window"},
      {"touch down 1 10", "usage: touch"},
      {"touch press 1 10 10", "touch takes down, move or up"},
      {"touch down -1 10 10", "touch takes down, move or up"},
      {"touch down one 10 10", "touch takes down, move or up"},
      {"touch down 1 10 inf", "touch takes down, move or up"},
      {"touch down 1 99999 10", "outside the window"},
      {"touch down 0 1280 720", "outside the window"},  // the window is 1280x720: 0 to 1279
      {"touch down 0 10 720", "outside the window"},
      {"touch move 1 10 10", "that finger is not down"},
      {"touch up 1 10 10", "that finger is not down"},
      {"look 1 2 3", "usage: look"},
      {"look north", "look takes a heading"},
      {"look 0 -1e9", "a pitch from -90 to 90"},
      {"look 361", "a heading from -360 to 360"},
      {"stats now", "usage: stats"},
      {"screenshot", "usage: screenshot"},
      {"click", "usage: click"},
      {"click Nowhere/At/All", "no widget is drawn at"},
      {"key", "usage: key"},
      {"key NoSuchKey", "no key named"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const json answer = game.Send(c.line);
    ASSERT_TRUE(answer.is_object()) << "the program went away";
    EXPECT_FALSE(answer.value("ok", true));
    EXPECT_NE(answer.value("error", std::string()).find(c.error), std::string::npos) << answer.dump();
  }
  const json window = game.Send("window");
  EXPECT_EQ(window.value("gamepads", -1), 0) << "a refused pad line attached the gamepad";
  const json finger = game.Send("touch down 1 10 10");
  EXPECT_TRUE(finger.value("ok", false)) << finger.dump();
  EXPECT_EQ(finger.value("fingers", -1), 1) << "a refused touch line left a finger down";
  EXPECT_FALSE(game.Send("touch down 1 10 10").value("ok", true)) << "the same finger was put down twice";
}

// A window size saved on a bigger screen (or by hand: a million pixels) opens no larger
// than this screen; the setting itself is kept for a screen that fits it.
TEST_F(WindowCommands, AStoredWindowSizeLargerThanTheScreenOpensFittedToIt) {
  const std::string store = (dir_ / "prefs.db").string();
  {
    centurion::rt::PrefStore prefs(std::make_unique<centurion::rt::SqliteBackend>(store), nullptr);
    prefs.SetInt("window.width", 1000000);
    prefs.SetInt("window.height", 1000000);
  }
  {
    WindowSession game({"--store", store});
    ASSERT_TRUE(game.started()) << "xvfb-run could not be started (install xvfb and xauth)";
    const json window = game.Send("window");
    ASSERT_TRUE(window["size"].is_array()) << window.dump();
    EXPECT_LE(window["size"][0].get<int>(), 1280) << window.dump();
    EXPECT_LE(window["size"][1].get<int>(), 720) << window.dump();
    EXPECT_EQ(game.Finish(), 0);
  }
}

// F11 makes the window the whole screen and back to its size, and the screens are laid
// out for the window's real size each time; the window's settings offer no size the
// screen has no room for, and no size at all while the window is the whole screen.
TEST_F(WindowCommands, TheLayoutFollowsTheWindowAndTheSizesFitTheScreen) {
  const std::string file = (dir_ / "layout.json").string();
  WindowSession game({"--memory"}, "1366x768");
  ASSERT_TRUE(game.started()) << "xvfb-run could not be started (install xvfb and xauth)";
  game.Send("load Splash");
  game.Send("advance 7.5");
  game.Send("press Canvas/GameAdPanal/CloseButton");  // the main menu, where F10 opens the settings
  // The backdrop's rect, which covers the window, and whether the size row is listed.
  auto laidOut = [&] {
    game.Send("layout " + file);
    std::ifstream in(file);
    const json items = json::parse(in, nullptr, false);
    json backdrop;
    bool sizeRow = false;
    for (const json& item : items) {
      if (item.value("kind", "") == "overlay" && backdrop.is_null()) backdrop = item["rect"];
      sizeRow = sizeRow || item.value("path", "") == "Desktop/Settings/WindowSize";
    }
    return std::make_pair(backdrop, sizeRow);
  };
  game.Send("frames 2");
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "fullscreen" : "windowed again");
    game.Send("key F11");
    game.Send("frames 10");
    const json window = game.Send("window");
    EXPECT_EQ(window.value("fullscreen", !whole), whole) << window.dump();
    const json size = whole ? json::array({1366, 768}) : json::array({1280, 720});
    EXPECT_EQ(window["size"], size) << window.dump();
    EXPECT_EQ(game.Send("key F10").value("focus", ""), "Desktop/Settings");
    game.Send("frames 2");
    const auto [backdrop, sizeRow] = laidOut();
    EXPECT_EQ(backdrop, json::array({0.0, 0.0, size[0].get<double>(), size[1].get<double>()}));
    EXPECT_EQ(sizeRow, !whole) << "a window that is the whole screen has no size to choose";
    game.Send("key Escape");
  }
  // Enter on the size row steps through the sizes (wrapping): each fits 1366x768.
  game.Send("key F10");
  game.Send("key Down");
  ASSERT_EQ(game.Send("window").value("settingsRow", -1), 1);
  std::set<std::pair<int, int>> sizes;
  for (int step = 0; step < 8; ++step) {
    game.Send("key Return");
    game.Send("frames 2");
    const json window = game.Send("window");
    const int w = window["size"][0], h = window["size"][1];
    EXPECT_TRUE(w <= 1366 && h <= 768) << window.dump();
    sizes.insert({w, h});
  }
  EXPECT_GE(sizes.size(), 3u) << "the sizes that fit are not offered";
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
