// A player with only a touch screen, under Xvfb: every input is an SDL finger event
// (`touch down|move|up`), through the game's own input path. The mission is played
// with the move stick, a look drag, the Fire, Grenade and Health buttons, and the
// HUD's pause and the pause menu's resume tapped; several fingers act at once. The
// journey from the splash to a won mission is made on a desktop window, on a
// phone-shaped one with a notch's safe-area margins and a phone's density, and on
// that phone shape drawn with OpenGL ES 3.0; every widget tapped lies in the safe
// area. Widgets are found by the window's own `layout` listing, not by fixed points.
// Skipped only where the desktop platform is not built.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/WindowSession.h"

namespace {

namespace fs = std::filesystem;
using centurion::testing::WindowSession;
using nlohmann::json;

struct Point {
  float x = 0.f, y = 0.f;
};

class TouchJourneyTest : public centurion::testing::WindowGameTest {
 protected:
  TouchJourneyTest() : WindowGameTest("touch") {}

  // The rect [x, y, w, h] of the widget at path as the window drew it last, if it is drawn.
  std::optional<json> RectOf(WindowSession& game, const std::string& path) {
    const std::string file = (dir_ / "layout.json").string();
    if (!game.Send("layout " + file).value("ok", false)) return std::nullopt;
    std::ifstream in(file);
    const json items = json::parse(in, nullptr, false);
    if (!items.is_array()) return std::nullopt;
    for (const json& item : items)
      if (item.value("path", "") == path) return item["rect"];
    return std::nullopt;
  }

  // The centre of the widget at path as the window drew it last, if it is drawn.
  std::optional<Point> CentreOf(WindowSession& game, const std::string& path) {
    const std::optional<json> r = RectOf(game, path);
    if (!r) return std::nullopt;
    return Point{(*r)[0].get<float>() + (*r)[2].get<float>() / 2,
                 (*r)[1].get<float>() + (*r)[3].get<float>() / 2};
  }

  static json Touch(WindowSession& game, const char* what, int id, Point p) {
    return game.Send(std::string("touch ") + what + " " + std::to_string(id) + " " + std::to_string(p.x) +
                     " " + std::to_string(p.y));
  }

  // A finger lands on the widget and lifts at once; then a few frames run.
  bool Tap(WindowSession& game, const std::string& path, int frames = 4) {
    const auto at = CentreOf(game, path);
    if (!at) return false;
    if (!Touch(game, "down", 9, *at).value("ok", false)) return false;
    if (!Touch(game, "up", 9, *at).value("ok", false)) return false;
    return game.Send("frames " + std::to_string(frames)).value("ok", false);
  }

  // The view's heading in degrees from +z towards +x, from the player's rotation.
  static float Heading(WindowSession& game) {
    const json q = game.Send("player")["rotation"];
    return glm::degrees(2.f * std::atan2(q[1].get<float>(), q[3].get<float>()));
  }

  // Drags on the right half (from a point given as fractions of the window) by
  // (dx, dy) in strokes a thumb makes, then lets the look's smoothing settle.
  static void Drag(WindowSession& game, float dx, float dy, Point window = {1280.f, 720.f}) {
    const Point from{window.x * 0.75f, window.y * 0.36f};
    while (std::abs(dx) > 0.5f || std::abs(dy) > 0.5f) {
      const float sx = std::clamp(dx, -300.f, 300.f), sy = std::clamp(dy, -150.f, 150.f);
      Touch(game, "down", 2, from);
      Touch(game, "move", 2, {from.x + sx, from.y + sy});
      game.Send("frames 1");
      Touch(game, "up", 2, {from.x + sx, from.y + sy});
      dx -= sx;
      dy -= sy;
    }
    game.Send("frames 3");
  }

  // The living enemies' object paths.
  static std::vector<std::string> LivingEnemies(WindowSession& game) {
    std::vector<std::string> out;
    const json tree = game.Send("tree");
    for (const json& o : tree["objects"]) {
      const json& components = o["components"];
      if (!o.value("active", false) ||
          std::find(components.begin(), components.end(), "EnemyAI") == components.end())
        continue;
      const std::string path = o.value("path", "");
      if (game.Send("get \"" + path + ":CharacterDamage.hitPoints\"").value("value", 0.f) > 0.f)
        out.push_back(path);
    }
    return out;
  }
};

TEST_F(TouchJourneyTest, AMissionPlayedByTouchAlone) {
  WindowSession game({});
  ASSERT_TRUE(game.started()) << "xvfb-run could not be started (install xvfb and xauth)";
  game.Send("load MainMenu");  // a first run's kit and look settings
  game.Send("frames 2");
  game.Send("mission \"Mission 1\"");
  game.Send("advance 4");  // past the level's fade-in
  const json before = game.Send("player");
  ASSERT_TRUE(before.value("exists", false));

  // The left thumb pushes the stick forward while the right one drags to look and a
  // third finger fires: all at once.
  const json stick = Touch(game, "down", 1, {250.f, 520.f});
  EXPECT_EQ(stick.value("role", ""), "stick") << stick.dump();
  EXPECT_TRUE(stick.value("touchControls", false)) << "the first finger turns the touch controls on";
  Touch(game, "move", 1, {250.f, 420.f});
  ASSERT_EQ(Touch(game, "down", 2, {800.f, 250.f}).value("role", ""), "look");
  const json armed = game.Send("weapons");
  const auto fire = CentreOf(game, "Touch/Fire");
  ASSERT_TRUE(fire);
  ASSERT_EQ(Touch(game, "down", 3, *fire).value("role", ""), "fire");
  for (int step = 1; step <= 10; ++step) {
    Touch(game, "move", 2, {800.f + 12.f * static_cast<float>(step), 250.f});
    game.Send("frames 3");
  }
  EXPECT_EQ(Touch(game, "up", 3, *fire).value("fingers", 0), 2);
  Touch(game, "up", 2, {920.f, 250.f});
  Touch(game, "up", 1, {250.f, 420.f});
  const json after = game.Send("player");
  EXPECT_NE(before["position"], after["position"]) << "the stick did not move the player";
  EXPECT_NE(before["rotation"], after["rotation"]) << "the drag did not turn the player";
  EXPECT_NE(armed["weapons"], game.Send("weapons")["weapons"]) << "the Fire button fired nothing";

  // A drag turns the view as far as the mouse would (0.1 degree per pixel times the
  // look sensitivity), once, whatever is handled between the frames.
  const float sensitivity = game.Send("get SmoothMouseLook.sensitivity").value("value", 0.f);
  ASSERT_GT(sensitivity, 0.f);
  const float heading = Heading(game);
  Drag(game, 100.f, 0.f);
  game.Send("window");
  game.Send("frames 5");
  EXPECT_NEAR(std::remainder(Heading(game) - heading, 360.f), 10.f * sensitivity, 0.5f);

  // The Grenade button throws one; the Health button uses a pack on a hurt player.
  const int grenades = game.Send("get Variables.totalGernades").value("value", -1);
  ASSERT_TRUE(Tap(game, "Touch/Grenade"));
  EXPECT_EQ(game.Send("get Variables.totalGernades").value("value", -1), grenades - 1);
  game.Send("player hurt 40");
  const int packs = game.Send("get Variables.totalHealthPacks").value("value", -1);
  const float hurt = game.Send("player").value("health", 0.f);
  ASSERT_TRUE(Tap(game, "Touch/HealthPack"));
  EXPECT_EQ(game.Send("get Variables.totalHealthPacks").value("value", -1), packs - 1);
  EXPECT_GT(game.Send("player").value("health", 0.f), hurt);

  // The HUD's pause button, tapped, pauses; the pause menu's Resume, tapped, resumes.
  ASSERT_TRUE(Tap(game, "Canvas/HUD/PauseButton"));
  EXPECT_EQ(game.Send("platform").value("timeScale", -1.f), 0.f) << "the tap did not pause";
  EXPECT_FALSE(CentreOf(game, "Touch/Fire")) << "the touch controls show over the pause menu";
  ASSERT_TRUE(Tap(game, "Canvas/PauseMenu/ResumeButton", 30));
  EXPECT_EQ(game.Send("platform").value("timeScale", -1.f), 1.f) << "the tap did not resume";
  EXPECT_TRUE(CentreOf(game, "Touch/Fire"));
  EXPECT_EQ(game.Finish(), 0);
}

// A screen the journey is made on: the window's size and what else `play` is given.
struct Screen {
  const char* name;
  int width, height;
  std::vector<std::string> options;
};

class TouchJourneyOnScreen : public TouchJourneyTest, public ::testing::WithParamInterface<Screen> {
 protected:
  // Taps the widget at path, once it is checked to lie wholly inside the safe area.
  bool TapInSafeArea(WindowSession& game, const std::string& path, int frames = 4) {
    const std::optional<json> r = RectOf(game, path);
    if (!r) return false;
    const json safe = game.Send("window")["safeArea"];
    EXPECT_GE((*r)[0].get<float>(), safe[0].get<float>() - 0.5f) << path << " reaches under the notch";
    EXPECT_GE((*r)[1].get<float>(), safe[1].get<float>() - 0.5f) << path;
    EXPECT_LE((*r)[0].get<float>() + (*r)[2].get<float>(), safe[0].get<float>() + safe[2].get<float>() + 0.5f)
        << path;
    EXPECT_LE((*r)[1].get<float>() + (*r)[3].get<float>(), safe[1].get<float>() + safe[3].get<float>() + 0.5f)
        << path;
    return Tap(game, path, frames);
  }
};

// Splash, main menu, level menu and a mission won, every input a finger: taps on the
// widgets, and in the fight a look drag towards the nearest enemy and a tap on Fire.
TEST_P(TouchJourneyOnScreen, FromTheSplashToAWonMissionByTapsAlone) {
  const Screen& screen = GetParam();
  std::vector<std::string> options{"--width", std::to_string(screen.width), "--height",
                                   std::to_string(screen.height)};
  options.insert(options.end(), screen.options.begin(), screen.options.end());
  WindowSession game(options, "2600x1500");
  ASSERT_TRUE(game.started());
  const Point window{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  const bool es = std::find(screen.options.begin(), screen.options.end(), "--gles") != screen.options.end();
  const std::string context = game.Send("stats").value("gl", "");
  EXPECT_EQ(context.rfind(es ? "OpenGL ES 3.0" : "OpenGL ", 0), 0u) << context;
  EXPECT_EQ(context.find("OpenGL ES") != std::string::npos, es) << context;

  game.Send("load Splash");
  game.Send("advance 8");
  ASSERT_EQ(game.Scene(), "MainMenu");
  if (CentreOf(game, "Canvas/GameAdPanal/CloseButton")) {
    ASSERT_TRUE(TapInSafeArea(game, "Canvas/GameAdPanal/CloseButton"));  // the cross-promotion, when it shows
  }
  ASSERT_TRUE(TapInSafeArea(game, "Canvas/mainMenu/PlayButton"));
  ASSERT_TRUE(TapInSafeArea(game, "Canvas/SubmainPanal/WeaponMainMenu/LevelMenuButton", 60));
  ASSERT_EQ(game.Scene(), "LevelMenu");
  ASSERT_TRUE(TapInSafeArea(game, "Canvas/MapPanal/World1Button", 30));
  ASSERT_TRUE(TapInSafeArea(game, "Canvas/World1Panal/Mission1", 10));
  game.Send("advance 4");  // past the level's fade-in
  ASSERT_EQ(game.Scene(), "Mission1");

  const float degreesPerPixel = 0.1f * game.Send("get SmoothMouseLook.sensitivity").value("value", 0.f);
  ASSERT_GT(degreesPerPixel, 0.f);
  float pitch = 0.f;  // the view starts level
  for (int shot = 0; shot < 200 && !game.Send("get LevelManager.missionEnded").value("value", false);
       ++shot) {
    const std::vector<std::string> enemies = LivingEnemies(game);
    if (enemies.empty()) {
      game.Send("frames 10");
      continue;
    }
    const json me = game.Send("player")["position"];
    glm::vec3 nearest{0.f};
    for (const std::string& e : enemies) {
      const json root = game.Send("object \"" + e + "\"")["position"];
      const json chest = game.Send("object \"" + e + "/Chest\"")["position"];
      const glm::vec3 to{root[0].get<float>() + chest[0].get<float>() - me[0].get<float>(),
                         root[1].get<float>() + chest[1].get<float>() - 1.6f,
                         root[2].get<float>() + chest[2].get<float>() - me[2].get<float>()};
      if (nearest == glm::vec3(0.f) || glm::length(to) < glm::length(nearest)) nearest = to;
    }
    const float heading = glm::degrees(std::atan2(nearest.x, nearest.z));
    const float wanted = glm::degrees(std::atan2(nearest.y, std::hypot(nearest.x, nearest.z)));
    Drag(game, std::remainder(heading - Heading(game), 360.f) / degreesPerPixel,
         -(wanted - pitch) / degreesPerPixel, window);
    pitch = wanted;
    if (!CentreOf(game, "Touch/Fire")) {
      game.Send("frames 5");
      continue;
    }
    ASSERT_TRUE(TapInSafeArea(game, "Touch/Fire", 5));
  }
  ASSERT_TRUE(game.Send("get LevelManager.missionEnded").value("value", false)) << "the mission did not end";
  game.Send("advance 6");
  EXPECT_TRUE(game.Send("get LevelManager.WonMenu")["value"].value("active", false))
      << "the mission was not won";
  EXPECT_TRUE(CentreOf(game, "Canvas/WonMenu/ContinueButton")) << "the won screen's buttons are not drawn";
  EXPECT_EQ(game.Finish(), 0);
}

// The phone: 20:9 landscape, a notch on the left, rounded corners, 400 dpi.
const std::vector<std::string> kPhone{"--safe-area", "132,0,48,63", "--dpi", "400"};

INSTANTIATE_TEST_SUITE_P(Screens, TouchJourneyOnScreen,
                         ::testing::Values(Screen{"Desktop1280x720", 1280, 720, {}},
                                           Screen{"Phone2400x1080", 2400, 1080, kPhone},
                                           Screen{"Phone2400x1080OnGles", 2400, 1080,
                                                  [] {
                                                    std::vector<std::string> o = kPhone;
                                                    o.push_back("--gles");
                                                    return o;
                                                  }()}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
