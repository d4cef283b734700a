// The windowed game as a player sees it, under Xvfb with Mesa's software renderer:
// `centurion play --drive` walks from the splash through the main menu and the level
// menu into "Mission1" with the driver's presses, takes screenshots of the main menu
// and of the mission, and the pictures must show what a player needs: not blank, the
// money or the mission clock drawn where the layout put it, the crosshair at the
// centre. Skipped only where the desktop platform is not built.

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/desktop/PlayHarness.h"

namespace {

using centurion::playtest::Picture;
namespace fs = std::filesystem;

class PlaySmokeTest : public centurion::playtest::PlayFixture {};

std::string FromBase64(const std::string& text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    const std::size_t value = digits.find(c);
    if (value == std::string::npos) continue;  // the '=' padding
    bits = bits << 6 | static_cast<std::uint32_t>(value);
    if ((count += 6) >= 8) bytes += static_cast<char>(bits >> (count -= 8) & 0xFF);
  }
  return bytes;
}

TEST_F(PlaySmokeTest, JourneyFromSplashIntoMissionOneShowsMenuHudAndCrosshair) {
  const fs::path menuPng = dir_ / "menu.png", menuLayout = dir_ / "menu.json";
  const fs::path missionPng = dir_ / "mission.png", missionLayout = dir_ / "mission.json";
  std::ostringstream script;
  // The cross-promotion opens over the main menu first; the player closes it.
  script << "load Splash\n"
            "advance 8\n"
            "press Canvas/GameAdPanal/CloseButton\n"
            "frames 2\n"
            "platform\n"
            "screenshot "
         << menuPng.string()
         << "\n"
            "layout "
         << menuLayout.string()
         << "\n"
            "press Canvas/mainMenu/PlayButton\n"
            "frames 5\n"
            "press Canvas/SubmainPanal/WeaponMainMenu/LevelMenuButton\n"
            "frames 5\n"
            "platform\n"
            "press Canvas/MapPanal/World1Button\n"
            "frames 5\n"
            "press Canvas/World1Panal/Mission1\n"
            "frames 5\n"
            "advance 2\n"
            "platform\n"
            "player\n"
            "screenshot "
         << missionPng.string()
         << "\n"
            "layout "
         << missionLayout.string() << "\n";
  const std::vector<nlohmann::json> answers = Play(script.str());
  ASSERT_EQ(answers.size(), 21u);
  for (const auto& a : answers) EXPECT_TRUE(a.is_object() && a.value("ok", false)) << a.dump();
  EXPECT_EQ(answers[4].value("scene", ""), "MainMenu");
  EXPECT_EQ(answers[11].value("scene", ""), "LevelMenu");
  EXPECT_EQ(answers[17].value("scene", ""), "Mission1");
  EXPECT_TRUE(answers[18].value("exists", false)) << "the mission has no player";

  const Picture menu = Load(menuPng);
  ASSERT_EQ(menu.width, 1280);
  ASSERT_EQ(menu.height, 720);
  EXPECT_GT(DistinctColours(menu), 20u) << "the main menu screenshot is blank";
  ExpectTextIn(menu, RectOf(menuLayout, "Canvas/TopBar/MoneyText"), "the main menu's money");
  ExpectTextIn(menu, RectOf(menuLayout, "Canvas/mainMenu/PlayButton"), "the Play button");

  const Picture mission = Load(missionPng);
  ASSERT_EQ(mission.width, 1280);
  ASSERT_EQ(mission.height, 720);
  EXPECT_GT(DistinctColours(mission), 20u) << "the mission screenshot is blank";
  ExpectTextIn(mission, RectOf(missionLayout, "Canvas/HUD/TimeText"), "the mission clock");
  // The crosshair: white arms left, right, above and below the centre, and not elsewhere.
  const int cx = 640, cy = 360;
  for (auto [dx, dy] : {std::pair{-8, 0}, std::pair{8, 0}, std::pair{0, -8}, std::pair{0, 8}})
    EXPECT_GT(mission.Brightness(cx + dx, cy + dy), 220) << "no crosshair arm at offset " << dx << "," << dy;
  EXPECT_LT(mission.Brightness(cx + 60, cy + 60), 220) << "the crosshair's white spreads from the centre";
}

// The same journey on the windowed and on the headless platform: the same scenes,
// the same player, every command answered alike.
TEST_F(PlaySmokeTest, TheWindowAndTheHeadlessPlatformPlayTheSameJourney) {
  const std::string script =
      "load Splash\n"
      "advance 8\n"
      "get MainMenuManager.MoneyText\n"
      "press Canvas/mainMenu/PlayButton\n"
      "frames 5\n"
      "press Canvas/SubmainPanal/WeaponMainMenu/LevelMenuButton\n"
      "frames 5\n"
      "press Canvas/MapPanal/World1Button\n"
      "frames 5\n"
      "press Canvas/World1Panal/Mission1\n"
      "frames 5\n"
      "get LevelManager.EnimiesText\n"
      "player\n"
      "call LevelManager.PauseButtonClicked\n"
      "get LevelManager.PauseMenu\n";
  const std::vector<nlohmann::json> window = Play(script);
  const std::vector<nlohmann::json> headless = Drive(script);
  ASSERT_EQ(window.size(), 15u);
  ASSERT_EQ(headless.size(), window.size());
  for (std::size_t i = 0; i < window.size(); ++i) {
    SCOPED_TRACE("answer " + std::to_string(i));
    EXPECT_TRUE(window[i].value("ok", false)) << window[i].dump();
    EXPECT_EQ(window[i].value("ok", false), headless[i].value("ok", false));
    for (const char* field : {"value", "pressed", "scene", "exists", "called"}) {
      if (headless[i].contains(field)) {
        EXPECT_EQ(window[i][field], headless[i][field]) << field;
      }
    }
  }
  EXPECT_EQ(headless[2]["value"], "10000");  // a first run's money
  EXPECT_TRUE(headless[12].value("exists", false));
}

// Two missions of different spawner groups are drawn in different arenas: each
// screenshot shows a scene, and their skies and floors differ in colour.
TEST_F(PlaySmokeTest, MissionsOfDifferentGroupsLookDifferent) {
  const fs::path early = dir_ / "early.png", late = dir_ / "late.png";
  const std::vector<nlohmann::json> answers =
      Play("mission \"Mission 1\"\nadvance 4\nscreenshot " + early.string() +
           "\nmission \"Mission 9\"\nadvance 4\nscreenshot " + late.string() + "\n");
  ASSERT_EQ(answers.size(), 6u);
  for (const auto& a : answers) EXPECT_TRUE(a.value("ok", false)) << a.dump();
  const Picture a = Load(early), b = Load(late);
  ASSERT_EQ(a.width, 1280);
  ASSERT_EQ(b.width, 1280);
  EXPECT_GT(DistinctColours(a), 50u) << "the first mission's view is blank";
  EXPECT_GT(DistinctColours(b), 50u) << "the ninth mission's view is blank";
  // Mean colour of a band of rows (the sky above the walls, the floor below the view's middle).
  auto mean = [](const Picture& p, int y0, int y1) {
    double sum[3] = {0, 0, 0};
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < p.width; x += 4)
        for (int c = 0; c < 3; ++c) sum[c] += p.at(x, y)[c];
    const double n = static_cast<double>(y1 - y0) * (p.width / 4);
    return std::array<double, 3>{sum[0] / n, sum[1] / n, sum[2] / n};
  };
  auto apart = [](std::array<double, 3> x, std::array<double, 3> y) {
    return std::fabs(x[0] - y[0]) + std::fabs(x[1] - y[1]) + std::fabs(x[2] - y[2]);
  };
  EXPECT_GT(apart(mean(a, 120, 260), mean(b, 120, 260)), 60.0) << "the two skies look alike";
  EXPECT_GT(apart(mean(a, 460, 600), mean(b, 460, 600)), 30.0) << "the two floors look alike";
}

}  // namespace

// A page has no files to hand over: `screenshot -` and `layout -` answer with the
// picture (PNG as base64) and the layout in place of a file's name, the same as the
// files written for the same frame.
TEST_F(PlaySmokeTest, InlineScreenshotAndLayoutAreTheFilesOfTheSameFrame) {
  const fs::path png = dir_ / "menu.png", layout = dir_ / "menu.json";
  const std::vector<nlohmann::json> answers =
      Play("load MainMenu\nframes 3\nscreenshot " + png.string() + "\nscreenshot -\nlayout " +
           layout.string() + "\nlayout -\n");
  ASSERT_EQ(answers.size(), 6u);
  for (const auto& a : answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
  EXPECT_EQ(answers[3].value("screenshot", ""), "-");
  std::ifstream file(png, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(FromBase64(answers[3].value("png", "")), written) << "the inline picture is not the file's";
  std::ifstream layoutFile(layout);
  EXPECT_EQ(answers[5]["layout"], nlohmann::json::parse(layoutFile));
}
