// A player with only a gamepad, under Xvfb: `centurion play --drive -` talks to the
// windowed game through a pipe, and every input is the script gamepad (an SDL virtual
// joystick, so SDL's hot-plug, mapping and controller events are the real ones).
// The menus are walked by the visible focus the answers report, not by fixed paths,
// so a new layout does not break the walk. Also: the window's settings chosen with
// the gamepad are stored and applied again at the next start.
// Skipped only where the desktop platform is not built.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/desktop/WindowSession.h"

namespace {

namespace fs = std::filesystem;
using centurion::testing::WindowSession;
using nlohmann::json;

class GamepadJourneyTest : public centurion::testing::WindowGameTest {
 protected:
  GamepadJourneyTest() : WindowGameTest("pad") {}
};

// Splash, main menu, level menu, a mission played and lost, with nothing but the
// gamepad.
TEST_F(GamepadJourneyTest, FromTheSplashThroughAMissionToItsResultWithTheGamepadAlone) {
  WindowSession game({});
  ASSERT_TRUE(game.started()) << "xvfb-run could not be started (install xvfb and xauth)";
  ASSERT_TRUE(game.Send("load Splash").value("ok", false));
  game.Send("advance 8");
  ASSERT_EQ(game.Scene(), "MainMenu");
  const json first = game.Send("pad b");  // closes the cross-promotion if it shows
  ASSERT_TRUE(first.value("ok", false)) << first.dump();
  EXPECT_EQ(game.Send("window").value("gamepads", 0), 1) << "the script gamepad was not opened";

  ASSERT_TRUE(game.Choose("Canvas/mainMenu/PlayButton"));
  ASSERT_TRUE(game.Choose("Canvas/SubmainPanal/WeaponMainMenu/LevelMenuButton"));
  ASSERT_EQ(game.Scene(), "LevelMenu");
  game.Send("advance 1");  // the level menu settles on its map of worlds
  if (!game.FocusOn("Canvas/World1Panal/Mission1")) {
    ASSERT_TRUE(game.Choose("Canvas/MapPanal/World1Button"));
  }
  ASSERT_TRUE(game.Choose("Canvas/World1Panal/Mission1"));
  game.Send("advance 4");  // past the level's fade-in
  ASSERT_EQ(game.Scene(), "Mission1");

  // The left stick walks, the right stick turns.
  const json before = game.Send("player");
  ASSERT_TRUE(before.value("exists", false));
  game.Send("pad axis lefty -1");
  game.Send("advance 0.5");
  game.Send("pad axis lefty 0");
  game.Send("pad axis rightx 1");
  game.Send("advance 0.5");
  game.Send("pad axis rightx 0");
  const json after = game.Send("player");
  EXPECT_NE(before["position"], after["position"]) << "the left stick did not move the player";
  EXPECT_NE(before["rotation"], after["rotation"]) << "the right stick did not turn the player";

  // The right trigger fires; the left bumper throws a grenade.
  const json armed = game.Send("weapons");
  const int grenades = game.Send("get Variables.totalGernades").value("value", -1);
  game.Send("pad rt");
  game.Send("pad lb");
  EXPECT_NE(armed["weapons"], game.Send("weapons")["weapons"]) << "the right trigger fired nothing";
  EXPECT_EQ(game.Send("get Variables.totalGernades").value("value", -1), grenades - 1);

  // Start pauses; Start again resumes from the pause menu.
  game.Send("pad start");
  EXPECT_EQ(game.Send("platform").value("timeScale", -1.f), 0.f) << "Start did not pause";
  game.Send("pad start");
  game.Send("frames 1");
  EXPECT_EQ(game.Send("platform").value("timeScale", -1.f), 1.f) << "Start did not resume";

  // Standing still, the player is shot down (or the clock runs out): the lost screen.
  const json ended = game.Send("until LevelManager.missionEnded true within 90");
  ASSERT_TRUE(ended.value("met", false)) << ended.dump();
  game.Send("advance 6");
  const json lost = game.Send("get LevelManager.LoseMenu");
  const json lostByClock = game.Send("get LevelManager.LoseMenu1");
  std::string menu;
  for (const json& panel : {lost, lostByClock})
    if (panel["value"].value("active", false)) menu = panel["value"].value("path", "");
  ASSERT_FALSE(menu.empty()) << "no lost screen shows";
  EXPECT_EQ(game.Finish(), 0);
}

// The window's settings, changed with the gamepad on the settings screen, are stored
// and applied again when the game starts the next time.
TEST_F(GamepadJourneyTest, WindowSettingsChosenWithTheGamepadSurviveARestart) {
  const std::string store = (dir_ / "player.db").string();
  {
    WindowSession game({"--store", store});
    ASSERT_TRUE(game.started());
    game.Send("load Splash");
    game.Send("advance 8");
    game.Send("pad b");
    const json opened = game.Send("pad y");
    ASSERT_TRUE(opened.value("settingsOpen", false)) << opened.dump();
    game.Send("pad a");  // fullscreen on: the window's size is the screen's, its row goes
    for (const char* step :
         {"pad dpdown", "pad dpdown", "pad dpright", "pad dpright",               // 75 degrees
          "pad dpdown", "pad dpleft", "pad dpleft", "pad dpleft", "pad dpleft"})  // music 80 %
      ASSERT_TRUE(game.Send(step).value("ok", false)) << step;
    game.Send("frames 2");
    const json applied = game.Send("window");
    EXPECT_TRUE(applied.value("fullscreen", false)) << applied.dump();
    EXPECT_FLOAT_EQ(applied.value("fieldOfView", 0.f), 75.f);
    EXPECT_NEAR(applied.value("musicVolume", 0.f), 0.8f, 1e-4);
    EXPECT_NEAR(applied.value("effectsVolume", 0.f), 1.f, 1e-4);
    game.Send("pad b");
    EXPECT_EQ(game.Send("window").value("settingsScreen", ""), "closed");
    EXPECT_EQ(game.Finish(), 0);
  }
  WindowSession again({"--store", store});
  ASSERT_TRUE(again.started());
  const json atStart = again.Send("window");
  EXPECT_TRUE(atStart.value("fullscreen", false)) << atStart.dump();
  EXPECT_FLOAT_EQ(atStart.value("fieldOfView", 0.f), 75.f);
  EXPECT_EQ(again.Send("pref get window.fieldOfView")["value"], 75.0);
  again.Send("load Splash");
  again.Send("advance 8");  // the main menu loads the player's variables
  const json loaded = again.Send("window");
  EXPECT_NEAR(loaded.value("musicVolume", 0.f), 0.8f, 1e-4) << loaded.dump();
  EXPECT_EQ(again.Finish(), 0);
}

}  // namespace
