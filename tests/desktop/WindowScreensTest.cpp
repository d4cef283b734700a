// The window's screens as a player meets them, under Xvfb: a death ends on a lost
// menu that shows and takes a real click; a whole journey from the splash to a won
// mission is played with real clicks only, and again with keys only; every screen's
// layout at 4:3, 16:9, 21:9 and in an upright window keeps its widgets apart, inside
// the window and readable; and the pictures show the theme (amber accent, charcoal panels).

#include <gtest/gtest.h>

#include <sstream>

#include "tests/desktop/PlayHarness.h"
#include "tests/desktop/ScreenRules.h"

namespace {

using centurion::playtest::Picture;
namespace fs = std::filesystem;
using nlohmann::json;

// The game's frame step in these runs: 20 frames a second of game time.
constexpr const char* kStep = "0.05";

class WindowScreensTest : public centurion::playtest::PlayFixture {
 protected:
  // Pixels of the region [x, y, w, h] within `tolerance` of the colour.
  static int CountColour(const Picture& p, const json& rect, int r, int g, int b, int tolerance = 40) {
    if (rect.size() != 4) return 0;
    int count = 0;
    const int x0 = std::max(0, rect[0].get<int>()), y0 = std::max(0, rect[1].get<int>());
    const int x1 = std::min(p.width, x0 + rect[2].get<int>()),
              y1 = std::min(p.height, y0 + rect[3].get<int>());
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* px = p.at(x, y);
        if (std::abs(px[0] - r) + std::abs(px[1] - g) + std::abs(px[2] - b) < tolerance) ++count;
      }
    return count;
  }
  static json Widget(const fs::path& layoutFile, const std::string& path) {
    std::ifstream in(layoutFile);
    const json items = json::parse(in, nullptr, false);
    if (items.is_array())
      for (const auto& item : items)
        if (item.value("path", "") == path) return item;
    return json::object();
  }
  // Every answer ok, or the failing ones shown.
  static void ExpectAllOk(const std::vector<json>& answers) {
    for (std::size_t i = 0; i < answers.size(); ++i)
      EXPECT_TRUE(answers[i].is_object() && answers[i].value("ok", false))
          << "answer " << i << ": " << answers[i].dump();
  }
  // The answer whose "hit" or "focus" a step of the script expects, by index.
  static std::string Field(const std::vector<json>& answers, std::size_t i, const char* field) {
    if (i >= answers.size() || !answers[i].contains(field) || !answers[i][field].is_string()) return "";
    return answers[i][field].get<std::string>();
  }
};

// A mission's kills without the player's aim: the driver spawns enemies and lands head
// shots for the player (ids count from 1 in a fresh run).
std::string WinByHeadShots(int count, int firstId = 1) {
  std::string s = "ai off\n";
  for (int i = 0; i < count; ++i) s += "spawn\nhit " + std::to_string(firstId + i) + " Head 1000 player\n";
  return s + "advance 3\n";
}

TEST_F(WindowScreensTest, ADeathEndsOnAVisibleLostMenuThatTakesARealClick) {
  const fs::path png = dir_ / "lost.png", layout = dir_ / "lost.json";
  const std::vector<json> answers =
      Play("mission \"Mission 1\"\nadvance 4\nplayer hurt 200\nadvance 6\nscreenshot " + png.string() +
               "\nlayout " + layout.string() +
               "\nclick Canvas/HUD/PauseButton\n"
               "click Canvas/LoseMenu/RetryButton\nadvance 2\nobject Canvas/LoseMenu\n"
               "get LevelManager.time\n",
           1280, 720, kStep);
  ASSERT_EQ(answers.size(), 11u);
  ExpectAllOk(answers);
  // Nothing beneath the menu takes the click; Retry does, and the mission starts again.
  EXPECT_TRUE(answers[6]["hit"].is_null())
      << "the HUD under the lost menu took a click: " << answers[6].dump();
  EXPECT_EQ(Field(answers, 7, "hit"), "Canvas/LoseMenu/RetryButton") << answers[7].dump();
  EXPECT_FALSE(answers[9].value("active", true)) << "the lost menu stayed after Retry";

  const Picture picture = Load(png);
  ASSERT_EQ(picture.width, 1280);
  EXPECT_GT(DistinctColours(picture), 20u) << "the lost screen is blank";
  ExpectTextIn(picture, RectOf(layout, "Canvas/LoseMenu#title"), "the title");
  ExpectTextIn(picture, RectOf(layout, "Canvas/LoseMenu/RetryButton"), "the Retry button");
  EXPECT_EQ(Widget(layout, "Canvas/LoseMenu#title").value("text", ""), "Mission failed");
  // The red title and the amber Retry button of the theme.
  EXPECT_GT(CountColour(picture, RectOf(layout, "Canvas/LoseMenu#title"), 214, 69, 65), 50) << "no red title";
  EXPECT_GT(CountColour(picture, RectOf(layout, "Canvas/LoseMenu/RetryButton"), 242, 169, 0), 500)
      << "Retry is not drawn as the primary button";
  EXPECT_TRUE(Widget(layout, "Canvas/LoseMenu/RetryButton").value("input", false));
  EXPECT_FALSE(Widget(layout, "Canvas/HUD/PauseButton").value("input", true))
      << "the HUD stays live under the menu";
}

// Over the first arena's light sky, every HUD readout stands on a dark plate, so its
// caption and value read as light text on dark, as the ammo counter does.
TEST_F(WindowScreensTest, HudReadoutsStandOnDarkPlatesOverALightSky) {
  const fs::path png = dir_ / "hud.png", layout = dir_ / "hud.json";
  ExpectAllOk(Play(
      "mission \"Mission 1\"\nadvance 6\nscreenshot " + png.string() + "\nlayout " + layout.string() + "\n",
      1280, 720, kStep));
  const Picture picture = Load(png);
  ASSERT_EQ(picture.width, 1280);
  for (const char* path : {"Canvas/HUD/TimeText", "Canvas/HUD/EnimiesText", "Canvas/HUD/HealthText",
                           "Canvas/HUD/GrenadeCount"}) {
    for (const std::string& part : {std::string(path), std::string(path) + "#caption"}) {
      const json rect = RectOf(layout, part);
      ASSERT_EQ(rect.size(), 4u) << part << " is not drawn";
      int dark = 0, all = 0;
      for (int y = rect[1].get<int>(); y < rect[1].get<int>() + rect[3].get<int>(); ++y)
        for (int x = rect[0].get<int>(); x < rect[0].get<int>() + rect[2].get<int>(); ++x, ++all)
          dark += picture.Brightness(x, y) < 90;
      EXPECT_GT(dark * 2, all) << part << " has no dark plate under it";
    }
    ExpectTextIn(picture, RectOf(layout, path), path);
  }
}

// The same journey twice: once with clicks only, once with keys only.
struct Journey {
  const char* name;
  const char* closePromotion;
  const char* play;
  const char* start;
  const char* world;
  const char* mission;
  const char* pause;
  const char* resume;
  const char* next;
};

void PrintTo(const Journey& journey, std::ostream* out) { *out << journey.name; }

class WindowJourneyTest : public WindowScreensTest, public ::testing::WithParamInterface<Journey> {};

TEST_P(WindowJourneyTest, FromTheSplashToAWonMission) {
  const Journey& j = GetParam();
  const fs::path png = dir_ / "won.png", layout = dir_ / "won.json";
  std::string script = "load Splash\nadvance 7\n";
  for (const char* step : {j.closePromotion, j.play, j.start, j.world, j.mission})
    script += std::string(step) + "\nadvance 2\n";
  script += "advance 2\nplatform\n";  // 12, 13: the opening fade has cleared
  script += std::string(j.pause) + "\nadvance 0.5\nobject Canvas/PauseMenu\n";    // 14, 15, 16
  script += std::string(j.resume) + "\nadvance 1\nobject Canvas/PauseMenu\n";     // 17, 18, 19
  script += WinByHeadShots(5);                                                    // 20..31
  script += "screenshot " + png.string() + "\nlayout " + layout.string() + "\n";  // 32, 33
  script += std::string(j.next) + "\nadvance 3\nplatform\n";                      // 34, 35, 36
  const std::vector<json> answers = Play(script, 1280, 720, kStep);
  ASSERT_EQ(answers.size(), 37u);
  ExpectAllOk(answers);
  EXPECT_EQ(answers[13].value("scene", ""), "Mission1") << "the journey did not reach the first mission";
  EXPECT_TRUE(answers[16].value("active", false)) << "the pause did not reach the game";
  EXPECT_FALSE(answers[19].value("active", true)) << "the resume did not reach the game";
  EXPECT_EQ(answers[36].value("scene", ""), "Mission2") << "Continue on the won screen did not go on";

  const json stars = Widget(layout, "Canvas/WonMenu#stars");
  EXPECT_EQ(stars.value("lit", -1), 3) << "a quick win earns three stars";
  EXPECT_EQ(Widget(layout, "Canvas/WonMenu#title").value("text", ""), "Mission complete");
  EXPECT_EQ(Widget(layout, "Canvas/WonMenu/EnimiesKilledText#caption").value("text", ""), "Enemies killed");
  const Picture picture = Load(png);
  EXPECT_GT(CountColour(picture, stars["rect"], 242, 169, 0), 300) << "the stars are not lit";
  ExpectTextIn(picture, RectOf(layout, "Canvas/WonMenu/ContinueButton"), "Continue");
}

INSTANTIATE_TEST_SUITE_P(
    ByMouseAndByKeys, WindowJourneyTest,
    ::testing::Values(Journey{"Clicks", "click Canvas/GameAdPanal/CloseButton",
                              "click Canvas/mainMenu/PlayButton",
                              "click Canvas/SubmainPanal/WeaponMainMenu/LevelMenuButton",
                              "click Canvas/MapPanal/World1Button", "click Canvas/World1Panal/Mission1",
                              "click Canvas/HUD/PauseButton", "click Canvas/PauseMenu/ResumeButton",
                              "click Canvas/WonMenu/ContinueButton"},
                      Journey{"Keys", "key Return", "key Return", "key Return", "key Return", "key Return",
                              "key Escape", "key Escape", "key Return"}),
    [](const ::testing::TestParamInfo<Journey>& info) { return std::string(info.param.name); });

// Every screen at one window size: no two widgets of one screen overlap, none leaves
// the window, every text is at least 14 px high.
class WindowLayoutTest : public WindowScreensTest,
                         public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(WindowLayoutTest, EveryScreenKeepsItsWidgetsApartInsideTheWindowAndReadable) {
  const auto [width, height] = GetParam();
  // Each screen of the game, reached the way the game opens it.
  const std::vector<std::pair<std::string, std::string>> screens = {
      {"splash", "load Splash\nadvance 1.5"},
      {"promotion", "advance 6"},
      {"main", "press Canvas/GameAdPanal/CloseButton\nadvance 0.5"},
      {"shop", "press Canvas/mainMenu/ShopButton\nadvance 0.5"},
      {"shop-gear", "press Canvas/SubmainPanal/GearsPanalButton\nadvance 0.5"},
      {"settings",
       "press Canvas/SubmainPanal/BackButton\nadvance 0.5\npress Canvas/mainMenu/SettingsButton\nadvance "
       "0.5"},
      {"map",
       "press Canvas/SubmainPanal/BackButton\nadvance 0.5\npress Canvas/mainMenu/MapButton\nadvance 0.5"},
      {"weapons",
       "press Canvas/SubmainPanal/BackButton\nadvance 0.5\npress Canvas/mainMenu/PlayButton\nadvance 0.5"},
      {"worlds", "load LevelMenu\nadvance 1"},
      {"world1", "press Canvas/MapPanal/World1Button\nadvance 1"},
      {"world2", "press Canvas/backButton1\nadvance 1\npress Canvas/MapPanal/World2Button\nadvance 2"},
      {"won", "mission \"Mission 1\"\nadvance 2\n" + WinByHeadShots(5, 1)},
      {"hud", "mission \"Mission 1\"\nadvance 3"},
      {"pause", "press Canvas/HUD/PauseButton\nadvance 0.5"},
      {"mission-settings", "press Canvas/PauseMenu/SettingButton\nadvance 0.5"},
      {"inventory",
       "press Canvas/SettingPanal/BackButton\nadvance 0.5\npress Canvas/PauseMenu/ResumeButton\nadvance 1\n"
       "press Canvas/HUD/InventoryButton\nadvance 0.5"},
      {"lost", "press Canvas/InventoryPanal/CancelButton\nadvance 1\nplayer hurt 200\nadvance 6"},
      {"save", "load SaveDemo\nadvance 0.5"},
      {"save-slots", "load SaveSlotDemo\nadvance 0.5"},
  };
  std::string script;
  for (const auto& [name, steps] : screens)
    script += steps + "\nlayout " + (dir_ / (name + ".json")).string() + "\n";
  const std::vector<json> answers = Play(script, width, height, kStep);
  ExpectAllOk(answers);
  for (const auto& [name, steps] : screens) {
    SCOPED_TRACE(name);
    const fs::path file = dir_ / (name + ".json");
    CheckScreenLayout(file, {static_cast<double>(width), static_cast<double>(height)});
    centurion::playtest::ExpectModalCardsCutNothing(file);
    if (width < 1280) centurion::playtest::ExpectTextInsideBoxes(file);
    centurion::playtest::ExpectWordsApart(file);
    centurion::playtest::ExpectListRowsShowTheirPictures(file);
    // An upright window's gun in view spans its width; the row keeps its baseline.
    if (name == "hud") centurion::playtest::ExpectHudRowOnOneBaseline(file, width > height);
  }
}

// A narrow window (a browser's, say): the HUD's readouts keep their words apart and in
// their boxes, on one row, at the smallest text.
TEST_F(WindowScreensTest, InANarrowWindowTheHudStillReads) {
  const fs::path layout = dir_ / "narrow.json";
  ExpectAllOk(Play("mission \"Mission 1\"\nadvance 3\nlayout " + layout.string() + "\n", 400, 700, kStep));
  CheckScreenLayout(layout, {400, 700});
  centurion::playtest::ExpectTextInsideBoxes(layout);
  centurion::playtest::ExpectWordsApart(layout);
  centurion::playtest::ExpectHudRowOnOneBaseline(layout, false);
}

// The window's own settings and their Controls page in a narrow window and a small one:
// every row and every cell of the controls' table inside the window and apart (a
// column that has no room wraps its words instead of running off the card).
TEST_F(WindowScreensTest, TheWindowsSettingsKeepTheirRowsAndColumnsInASmallWindow) {
  for (const auto& [width, height] : {std::pair{400, 700}, std::pair{640, 480}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const fs::path settings = dir_ / "window-settings.json", controls = dir_ / "controls.json";
    ExpectAllOk(
        Play("load Splash\nadvance 7.5\npress Canvas/GameAdPanal/CloseButton\nadvance 0.5\nkey F10\n"
             "advance 0.3\nlayout " +
                 settings.string() + "\nclick Desktop/Settings/ControlsButton\nadvance 0.3\nlayout " +
                 controls.string() + "\n",
             width, height, kStep));
    for (const fs::path& file : {settings, controls}) {
      std::vector<centurion::playtest::Box> rows;
      for (const json& item : centurion::playtest::ReadListing(file))
        if (item.value("path", "").rfind("Desktop/Settings/", 0) == 0)
          rows.push_back(centurion::playtest::BoxOf(item["rect"]));
      ASSERT_GT(rows.size(), 10u) << file.filename();
      for (std::size_t a = 0; a < rows.size(); ++a) {
        EXPECT_TRUE(rows[a].x >= 0 && rows[a].y >= 0 && rows[a].right() <= static_cast<float>(width) &&
                    rows[a].bottom() <= static_cast<float>(height))
            << file.filename() << ": item " << a << " leaves the window";
        for (std::size_t b = a + 1; b < rows.size(); ++b)
          EXPECT_FALSE(centurion::playtest::Overlap(rows[a], rows[b]))
              << file.filename() << ": items " << a << " and " << b << " overlap";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FourThreeSixteenNineTwentyOneNineUpright, WindowLayoutTest,
                         ::testing::Values(std::pair{640, 480}, std::pair{1280, 720}, std::pair{2560, 1080},
                                           std::pair{400, 700}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
