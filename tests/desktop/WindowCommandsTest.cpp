// The window's own driver commands check their words before they act, as every driver
// command does: a bad line answers ok:false with a sentence and changes nothing (no
// gamepad attached by a bad `pad` line, no finger left down by a bad `touch` line).
// Skipped only where the desktop platform is not built.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/desktop/WindowSession.h"

namespace {

using centurion::testing::WindowSession;
using nlohmann::json;

TEST(WindowCommands, BadLinesAreRefusedBeforeTheyAct) {
#if !defined(CENTURION_DESKTOP_BUILT)
  GTEST_SKIP() << "the desktop platform is not built (CENTURION_DESKTOP is off)";
#endif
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
      {"window blah", "window takes nothing"},
      {"window focus", "window takes nothing"},
      {"window focus lost now", "usage: window"},
      {"touch down 1 10", "usage: touch"},
      {"touch press 1 10 10", "touch takes down, move or up"},
      {"touch down -1 10 10", "touch takes down, move or up"},
      {"touch down one 10 10", "touch takes down, move or up"},
      {"touch down 1 10 inf", "touch takes down, move or up"},
      {"touch down 1 99999 10", "outside the window"},
      {"touch move 1 10 10", "that finger is not down"},
      {"touch up 1 10 10", "that finger is not down"},
      {"look 1 2 3", "usage: look"},
      {"look north", "look takes a heading"},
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

}  // namespace
