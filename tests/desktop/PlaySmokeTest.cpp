// The windowed game as a player sees it, under Xvfb with Mesa's software renderer:
// `centurion play --drive` walks from the splash through the main menu and the level
// menu into "Mission1" with the driver's presses, takes screenshots of the main menu
// and of the mission, and the pictures must show what a player needs: not blank, the
// money or the mission clock drawn where the layout put it, the crosshair at the
// centre. Skipped only where the desktop platform is not built.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if defined(CENTURION_DESKTOP_BUILT)
#include <stb_image.h>
#endif

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const {
    return rgb.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  }
  int Brightness(int x, int y) const {
    const unsigned char* p = at(x, y);
    return (p[0] + p[1] + p[2]) / 3;
  }
};

class PlaySmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if !defined(CENTURION_DESKTOP_BUILT)
    GTEST_SKIP() << "the desktop platform is not built (CENTURION_DESKTOP is off)";
#endif
    dir_ = fs::temp_directory_path() / ("centurion-play-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_, ec);
  }

  // Runs `xvfb-run -a centurion play --drive SCRIPT` and returns its answer lines.
  std::vector<nlohmann::json> Play(const std::string& script) {
    const fs::path scriptFile = dir_ / "journey.drive";
    std::ofstream(scriptFile) << script;
    return Run({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", CENTURION_BINARY, "play", "--drive",
                scriptFile.string(), "--no-links"},
               "");
  }
  // Runs `centurion drive < SCRIPT`, the headless platform, and returns its answer lines.
  std::vector<nlohmann::json> Drive(const std::string& script) {
    const fs::path scriptFile = dir_ / "journey-headless.drive";
    std::ofstream(scriptFile) << script;
    return Run({CENTURION_BINARY, "drive"}, scriptFile.string());
  }
  std::vector<nlohmann::json> Run(std::vector<std::string> args, const std::string& input) {
    const fs::path out = dir_ / "answers.txt";
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Under AddressSanitizer the drivers' own start-up allocations are not ours to report.
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    if (asan.find("detect_leaks=0") == std::string::npos)
      setenv("ASAN_OPTIONS", (asan + ":detect_leaks=0").c_str(), 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!input.empty()) posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(rc, 0) << args[0] << " could not be started (install xvfb and xauth)";
    if (rc != 0) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args[0] << " ended with status " << status;
    std::vector<nlohmann::json> answers;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);)
      answers.push_back(nlohmann::json::parse(line, nullptr, false));
    return answers;
  }

  static Picture Load(const fs::path& file) {
    Picture p;
#if defined(CENTURION_DESKTOP_BUILT)
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (data) {
      p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
      std::free(data);
    }
#else
    (void)file;
#endif
    return p;
  }

  // The rect [x, y, w, h] the layout file gives an object, or an empty array.
  static nlohmann::json RectOf(const fs::path& layoutFile, const std::string& path) {
    std::ifstream in(layoutFile);
    const nlohmann::json items = nlohmann::json::parse(in, nullptr, false);
    if (items.is_array())
      for (const auto& item : items)
        if (item.value("path", "") == path) return item["rect"];
    return nlohmann::json::array();
  }

  // Text drawn in a rect: some pixels stand well apart from the rect's darkest ones.
  static void ExpectTextIn(const Picture& p, const nlohmann::json& rect, const std::string& what) {
    ASSERT_EQ(rect.size(), 4u) << what << " was not laid out";
    const int x0 = std::max(0, rect[0].get<int>()), y0 = std::max(0, rect[1].get<int>());
    const int x1 = std::min(p.width, x0 + rect[2].get<int>()),
              y1 = std::min(p.height, y0 + rect[3].get<int>());
    int lo = 255, hi = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        lo = std::min(lo, p.Brightness(x, y));
        hi = std::max(hi, p.Brightness(x, y));
      }
    EXPECT_GT(hi - lo, 80) << what << " shows no text in its rect";
  }

  static std::size_t DistinctColours(const Picture& p) {
    std::set<unsigned> colours;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3 * 7)
      colours.insert(unsigned(p.rgb[i]) << 16 | unsigned(p.rgb[i + 1]) << 8 | p.rgb[i + 2]);
    return colours.size();
  }

  fs::path dir_;
};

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
