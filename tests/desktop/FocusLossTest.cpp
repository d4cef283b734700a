// A phone app sent to the back (a call comes in, the player switches apps): under
// Xvfb the window gets the window events a window manager sends, through SDL's
// queue. Losing the focus or being minimised pauses the mission through its own pause
// (the pause menu shows, time stops) and mutes the sound; coming back unmutes and
// leaves the game paused for the player to resume. What was saved before is on disk
// at once, so killing the process in the background loses nothing.
// Skipped only where the desktop platform is not built.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/desktop/WindowSession.h"

namespace {

namespace fs = std::filesystem;
using centurion::testing::WindowSession;
using nlohmann::json;

class FocusLossTest : public centurion::testing::WindowGameTest {
 protected:
  FocusLossTest() : WindowGameTest("focus") {}
};

TEST_F(FocusLossTest, GoingToTheBackgroundPausesTheMissionAndMutesUntilItIsBack) {
  struct Case {
    const char* away;
    const char* back;
  };
  for (const Case& c :
       {Case{"window focus lost", "window focus gained"}, Case{"window minimize", "window restore"}}) {
    SCOPED_TRACE(c.away);
    WindowSession game({});
    ASSERT_TRUE(game.started());
    game.Send("mission \"Mission 1\"");
    game.Send("advance 3");
    ASSERT_EQ(game.Send("platform").value("timeScale", -1.f), 1.f);
    EXPECT_FALSE(game.Send("window").value("muted", true));

    const json away = game.Send(c.away);
    EXPECT_TRUE(away.value("background", false)) << away.dump();
    EXPECT_TRUE(away.value("muted", false));
    EXPECT_EQ(game.Send("platform").value("timeScale", -1.f), 0.f);
    EXPECT_TRUE(game.Send("get LevelManager.PauseMenu")["value"].value("active", false));
    const json clock = game.Send("get LevelManager.time");
    game.Send("advance 2");
    EXPECT_EQ(game.Send("get LevelManager.time")["value"], clock["value"]) << "the mission clock ran on";

    const json back = game.Send(c.back);
    EXPECT_FALSE(back.value("background", true)) << back.dump();
    EXPECT_FALSE(back.value("muted", true));
    EXPECT_EQ(game.Send("platform").value("timeScale", -1.f), 0.f) << "the player resumes, not the window";
    EXPECT_TRUE(game.Send("press Canvas/PauseMenu/ResumeButton").value("pressed", false));
    game.Send("advance 1");
    EXPECT_EQ(game.Send("platform").value("timeScale", -1.f), 1.f);
    EXPECT_EQ(game.Finish(), 0);
  }
}

TEST_F(FocusLossTest, WhatWasSavedBeforeSurvivesAKillInTheBackground) {
  const std::string store = (dir_ / "player.db").string();
  {
    WindowSession game({"--store", store});
    ASSERT_TRUE(game.started());
    game.Send("load MainMenu");
    game.Send("frames 2");
    // Written after the last frame's commit: only a flush brings it to the disk.
    ASSERT_TRUE(game.Send("pref set probe int 41").value("ok", false));
    ASSERT_TRUE(game.Send("window minimize").value("background", false));
    ASSERT_TRUE(game.Kill());
  }
  WindowSession again({"--store", store});
  ASSERT_TRUE(again.started());
  const json probe = again.Send("pref get probe");
  EXPECT_EQ(probe["value"], 41) << probe.dump();
  EXPECT_EQ(again.Finish(), 0);
}

}  // namespace
