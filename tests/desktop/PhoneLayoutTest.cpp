// Phone-shaped windows, landscape 20:9 and 19.5:9, with a notch's margins given by
// --safe-area and a phone's density by --dpi, under Xvfb: on every screen no widget
// lies in a margin (the backdrops run edge to edge), no two widgets of one screen
// overlap (the touch controls included), every text is at least 14 px high, and the
// touch controls and the fight's pause and inventory buttons are at least 9 mm across
// at that density. The menus' text grows with the density.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/desktop/PlayHarness.h"
#include "tests/desktop/ScreenRules.h"

namespace {

// Whether the words name a key in brackets as the keyboard's hints do: "Pause (Esc)",
// "Fullscreen (F11)", "Inventory (I)", "Video, sound and controls (Y / F10)".
bool NamesAKey(const std::string& text) {
  static const std::vector<std::string> kNamed = {"Esc", "Tab", "Enter", "Space"};
  for (std::size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
    const std::size_t close = text.find(')', open);
    if (close == std::string::npos) return false;
    const std::string inside = text.substr(open + 1, close - open - 1);
    const std::string first = inside.substr(0, inside.find(" / "));
    const bool function =
        first.size() > 1 && first[0] == 'F' &&
        std::all_of(first.begin() + 1, first.end(), [](char c) { return c >= '0' && c <= '9'; });
    const bool single =
        first.size() == 1 && ((first[0] >= 'A' && first[0] <= 'Z') || (first[0] >= '0' && first[0] <= '9'));
    if (function || single || std::find(kNamed.begin(), kNamed.end(), first) != kNamed.end()) return true;
  }
  return false;
}

namespace fs = std::filesystem;
using nlohmann::json;

struct Phone {
  const char* name;
  int width, height;
  float left, top, right, bottom;  // the safe area's margins
  float dpi;
};

class PhoneLayoutTest : public centurion::playtest::PlayFixture, public ::testing::WithParamInterface<Phone> {
 protected:
  std::vector<json> PlayOnPhone(const std::string& script, const Phone& p) {
    const std::string margins = std::to_string(p.left) + "," + std::to_string(p.top) + "," +
                                std::to_string(p.right) + "," + std::to_string(p.bottom);
    return Play(script, p.width, p.height, "0.05",
                {"--safe-area", margins, "--dpi", std::to_string(p.dpi), "--touch"});
  }

  // The screen keeps clear of the margins, and its touch controls are at least a thumb across.
  void CheckScreen(const fs::path& file, const Phone& p) {
    CheckScreenLayout(file, {static_cast<double>(p.width), static_cast<double>(p.height), p.left, p.top,
                             p.right, p.bottom});
    centurion::playtest::ExpectModalCardsCutNothing(file);
    centurion::playtest::ExpectTextInsideBoxes(file);
    centurion::playtest::ExpectWordsApart(file);
    if (p.dpi > 0.f) centurion::playtest::ExpectThumbSizedTargets(file, p.dpi);
    std::ifstream in(file);
    const json items = json::parse(in, nullptr, false);
    // A finger's screen names no key ("Pause (Esc)", "Fullscreen (F11)").
    for (const auto& item : items)
      if (item.is_object()) {
        EXPECT_FALSE(NamesAKey(item.value("text", "")))
            << item.value("path", "") << " names a key: " << item.value("text", "");
      }
    const double thumb = 9.0 / 25.4 * p.dpi;
    for (const auto& item : items)
      if (item.is_object() && item.value("kind", "") == "touch") {
        EXPECT_GE(std::min(item["rect"][2].get<double>(), item["rect"][3].get<double>()), thumb - 0.5)
            << item.value("path", "") << " is smaller than a thumb";
      }
  }
};

class PhoneDensityTest : public centurion::playtest::PlayFixture {};

TEST_P(PhoneLayoutTest, EveryScreenKeepsClearOfTheNotchApartAndReadable) {
  const Phone& phone = GetParam();
  const std::vector<std::pair<std::string, std::string>> screens = {
      {"promotion", "load Splash\nadvance 7.5"},
      {"main", "press Canvas/GameAdPanal/CloseButton\nadvance 0.5"},
      {"window-settings", "key F10\nadvance 0.3"},
      {"controls", "click Desktop/Settings/ControlsButton\nadvance 0.3"},
      {"main-again", "key Escape\nkey Escape\nadvance 0.3"},
      {"shop", "press Canvas/mainMenu/ShopButton\nadvance 0.5"},
      {"weapons",
       "press Canvas/SubmainPanal/BackButton\nadvance 0.5\npress Canvas/mainMenu/PlayButton\nadvance 0.5"},
      {"world1", "load LevelMenu\nadvance 1\npress Canvas/MapPanal/World1Button\nadvance 1"},
      {"hud", "mission \"Mission 1\"\nadvance 3"},
      {"pause", "press Canvas/HUD/PauseButton\nadvance 0.5"},
      {"lost", "press Canvas/PauseMenu/ResumeButton\nadvance 1\nplayer hurt 200\nadvance 6"},
      {"save", "load SaveDemo\nadvance 0.5"},
      {"save-slots", "load SaveSlotDemo\nadvance 0.5"},
  };
  std::string script;
  for (const auto& [name, steps] : screens)
    script += steps + "\nlayout " + (dir_ / (name + ".json")).string() + "\n";
  script += "window\n";
  const std::vector<json> answers = PlayOnPhone(script, phone);
  ASSERT_FALSE(answers.empty());
  for (std::size_t i = 0; i < answers.size(); ++i)
    EXPECT_TRUE(answers[i].value("ok", false)) << "answer " << i << ": " << answers[i].dump();
  const json& window = answers.back();
  EXPECT_EQ(window["safeArea"], json::array({phone.left, phone.top, phone.width - phone.left - phone.right,
                                             phone.height - phone.top - phone.bottom}))
      << window.dump();
  for (const auto& [name, steps] : screens) {
    SCOPED_TRACE(name);
    CheckScreen(dir_ / (name + ".json"), phone);
  }
  // The menu's backdrop runs edge to edge, under the notch too.
  std::ifstream main(dir_ / "main.json");
  const json menu = json::parse(main, nullptr, false);
  const json wholeWindow = json::array({0.0, 0.0, double(phone.width), double(phone.height)});
  EXPECT_TRUE(std::any_of(menu.begin(), menu.end(), [&](const json& item) {
    return item.value("kind", "") == "overlay" && item["rect"] == wholeWindow;
  })) << "no backdrop covers the whole window";
  std::ifstream hud(dir_ / "hud.json");
  const json items = json::parse(hud, nullptr, false);
  int touch = 0, hudButtons = 0;
  for (const auto& item : items) {
    touch += item.value("kind", "") == "touch";
    const std::string path = item.value("path", "");
    if (path != "Canvas/HUD/PauseButton" && path != "Canvas/HUD/InventoryButton") continue;
    ++hudButtons;
    EXPECT_GE(std::min(item["rect"][2].get<double>(), item["rect"][3].get<double>()),
              9.0 / 25.4 * phone.dpi - 0.5)
        << path << " is smaller than a thumb";
  }
  EXPECT_EQ(touch, 5) << "the touch controls are not drawn in the mission";
  EXPECT_EQ(hudButtons, 2) << "the fight's pause and inventory buttons are not drawn";
}

// The same phone-shaped window at an unknown, a desktop's and a phone's density (the
// cross-promotion closed, as the window's settings button waits beneath it): the
// menus' text grows with the density (the window's own screens too), and the widgets
// keep the size the window's size gives them.
TEST_F(PhoneDensityTest, MenuTextFollowsTheScreensDensity) {
  struct Seen {
    double play = 0, opener = 0;
    json playRect;
  };
  std::vector<Seen> seen;
  for (const char* dpi : {"0", "96", "400"}) {
    SCOPED_TRACE(std::string(dpi) + " dpi");
    const fs::path file = dir_ / (std::string("menu-") + dpi + ".json");
    const std::vector<json> answers =
        Play("load MainMenu\nadvance 1\npress Canvas/GameAdPanal/CloseButton\nadvance 0.2\nlayout " +
                 file.string() + "\n",
             2400, 1080, "0.05", {"--safe-area", "132,0,48,63", "--dpi", dpi});
    for (const json& a : answers) EXPECT_TRUE(a.value("ok", false)) << a.dump();
    std::ifstream in(file);
    const json items = json::parse(in, nullptr, false);
    ASSERT_TRUE(items.is_array());
    Seen s;
    for (const json& item : items) {
      if (item.value("path", "") == "Canvas/mainMenu/PlayButton") {
        s.play = item.value("font", 0.0);
        s.playRect = item["rect"];
      }
      if (item.value("path", "") == "Desktop/SettingsButton") s.opener = item.value("font", 0.0);
    }
    ASSERT_GT(s.play, 0.0) << "the Play button shows no text";
    ASSERT_GT(s.opener, 0.0) << "the window's settings opener shows no text";
    seen.push_back(s);
  }
  EXPECT_EQ(seen[1].play, seen[0].play) << "a desktop's density changed the text";
  EXPECT_GT(seen[2].play, seen[0].play * 1.1) << "a phone's density did not grow the menu's text";
  EXPECT_GT(seen[2].opener, seen[0].opener * 1.1) << "nor the window's own screens'";
  EXPECT_EQ(seen[2].playRect[2], seen[0].playRect[2]) << "the density changed the button's size";
  EXPECT_EQ(seen[2].playRect[3], seen[0].playRect[3]) << "the density changed the button's size";
}

INSTANTIATE_TEST_SUITE_P(
    Landscape, PhoneLayoutTest,
    ::testing::Values(Phone{"TwentyByNine", 2400, 1080, 132.f, 0.f, 48.f, 63.f, 400.f},
                      Phone{"NineteenAndAHalfByNine", 2340, 1080, 0.f, 0.f, 120.f, 50.f, 450.f},
                      // The smallest window the game supports, touch controls on: the
                      // controls crowd the HUD's readouts most here.
                      Phone{"SmallFourByThree", 640, 480, 0.f, 0.f, 0.f, 0.f, 0.f}),
    [](const ::testing::TestParamInfo<Phone>& info) { return std::string(info.param.name); });

}  // namespace
