// A result screen under Xvfb is not left by a press meant for the fight: Esc and a
// pad's B that come within its first second do nothing, and leave it once it settled.
// Skipped only where the desktop platform is not built.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/desktop/WindowSession.h"

namespace {

using centurion::testing::WindowSession;
using nlohmann::json;

class ResultScreenTest : public centurion::testing::WindowGameTest {
 protected:
  ResultScreenTest() : WindowGameTest("result") {}
};

TEST_F(ResultScreenTest, BackPressesInTheResultScreensFirstSecondAreIgnored) {
  for (const char* back : {"key Escape", "pad b"}) {
    SCOPED_TRACE(back);
    WindowSession game({});
    ASSERT_TRUE(game.started()) << "xvfb-run could not be started (install xvfb and xauth)";
    ASSERT_TRUE(game.Send("mission Mission1").value("ok", false));
    game.Send("ai off");
    game.Send("advance 1");
    ASSERT_TRUE(game.Send("set LevelManager.EnimesToKill 5").value("ok", false));  // the target: won
    const json shown = game.Send("until LevelManager.WonMenu true within 5");
    ASSERT_TRUE(shown.value("met", false)) << shown.dump();
    game.Send("frames 2");
    game.Send(back);
    game.Send("frames 2");
    EXPECT_EQ(game.Scene(), "Mission1") << "a press at once skipped the won screen";
    game.Send("advance 1");
    game.Send(back);
    game.Send("advance 1");
    EXPECT_EQ(game.Scene(), "LevelMenu") << "a settled won screen does not go back";
    EXPECT_EQ(game.Finish(), 0);
  }
}

}  // namespace
