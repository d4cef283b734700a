#pragma once
// Runs the windowed game under Xvfb with Mesa's software renderer, as a player's
// desktop would show it, and reads what it answered and drew: the answer lines of a
// `centurion play --drive` script, its screenshots and its layout files. Skips where
// the desktop platform is not built.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/desktop/WindowTestEnvironment.h"

#if defined(CENTURION_DESKTOP_BUILT)
#include <stb_image.h>
#endif

extern char** environ;

namespace centurion::playtest {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const {
    return rgb.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  }
  int Brightness(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || rgb.empty()) return 0;  // outside the picture
    const unsigned char* p = at(x, y);
    return (p[0] + p[1] + p[2]) / 3;
  }
};

class PlayFixture : public ::testing::Test {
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

  // Runs `xvfb-run -a centurion play --drive SCRIPT` in a window of the given size
  // and returns its answer lines. A longer frame step (dt, in seconds) draws fewer
  // frames for the same game time, which keeps long journeys cheap; extra options
  // (`--gles`) follow the others.
  std::vector<nlohmann::json> Play(const std::string& script, int width = 1280, int height = 720,
                                   const std::string& dt = "", const std::vector<std::string>& extra = {}) {
    const fs::path scriptFile = dir_ / "journey.drive";
    std::ofstream(scriptFile) << script;
    std::vector<std::string> args{"xvfb-run",
                                  "-a",
                                  "-s",
                                  "-screen 0 2600x1500x24",
                                  CENTURION_BINARY,
                                  "play",
                                  "--drive",
                                  scriptFile.string(),
                                  "--no-links",
                                  "--width",
                                  std::to_string(width),
                                  "--height",
                                  std::to_string(height)};
    if (!dt.empty()) args.insert(args.end(), {"--dt", dt});
    args.insert(args.end(), extra.begin(), extra.end());
    return Run(std::move(args), "");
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
    centurion::testing::UseWindowTestEnvironment();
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

}  // namespace centurion::playtest
