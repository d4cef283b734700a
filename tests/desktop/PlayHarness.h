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

class PlayFixture : public centurion::testing::WindowGameTest {
 protected:
  PlayFixture() : WindowGameTest("play") {}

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
    const std::string program = args[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!input.empty()) posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    const pid_t pid = centurion::testing::SpawnInWindowTestEnvironment(std::move(args), actions);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_GT(pid, 0) << program << " could not be started (install xvfb and xauth)";
    if (pid <= 0) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << program << " ended with status " << status;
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

  // Where a screen's widgets must lie: the window (width x height) less its margins.
  struct ScreenArea {
    double width, height;
    double left = 0, top = 0, right = 0, bottom = 0;
  };
  static constexpr double kMinTextPx = 14.0;

  // A `layout` file of one screen: every widget lies in the area (backdrops and
  // overlays, which cover the whole window, in the window), every text is at least
  // kMinTextPx high, and no two widgets of one plane overlap (a count badge sits on
  // its button's corner by design; panels and overlays hold others).
  static void CheckScreenLayout(const fs::path& file, const ScreenArea& area) {
    std::ifstream in(file);
    const nlohmann::json items = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(items.is_array()) << file << " is no layout";
    EXPECT_FALSE(items.empty()) << file << " lists no widget";
    std::vector<nlohmann::json> leaves;
    for (const auto& item : items) {
      const std::string kind = item["kind"], path = item["path"];
      if (kind == "weapon") continue;  // the gun in view is the 3D view's, edge to edge beneath the widgets
      const double x = item["rect"][0], y = item["rect"][1], w = item["rect"][2], h = item["rect"][3];
      const bool covering = kind == "backdrop" || kind == "overlay";
      const double x0 = covering ? 0 : area.left, y0 = covering ? 0 : area.top;
      const double x1 = area.width - (covering ? 0 : area.right),
                   y1 = area.height - (covering ? 0 : area.bottom);
      EXPECT_TRUE(x >= x0 - 0.5 && y >= y0 - 0.5 && x + w <= x1 + 0.5 && y + h <= y1 + 0.5)
          << file.filename() << ": " << path << " leaves the window or lies in a margin";
      if (item.contains("font") && !item.value("text", "").empty()) {
        EXPECT_GE(item["font"].get<double>(), kMinTextPx - 0.01) << file.filename() << ": " << path;
      }
      const bool container = covering || kind == "panel";
      if (!container && !(kind == "label" && item.value("text", "").empty())) leaves.push_back(item);
    }
    for (std::size_t a = 0; a < leaves.size(); ++a)
      for (std::size_t b = a + 1; b < leaves.size(); ++b) ExpectApart(file, leaves[a], leaves[b]);
  }

  static void ExpectApart(const fs::path& file, const nlohmann::json& A, const nlohmann::json& B) {
    if (A.value("layer", 0) != B.value("layer", 0)) return;
    const std::string pa = A["path"], pb = B["path"];
    if ((A["kind"] == "badge" && pa.rfind(pb + "/", 0) == 0) ||
        (B["kind"] == "badge" && pb.rfind(pa + "/", 0) == 0))
      return;
    const double ax = A["rect"][0], ay = A["rect"][1], aw = A["rect"][2], ah = A["rect"][3];
    const double bx = B["rect"][0], by = B["rect"][1], bw = B["rect"][2], bh = B["rect"][3];
    EXPECT_FALSE(ax < bx + bw - 0.5 && bx < ax + aw - 0.5 && ay < by + bh - 0.5 && by < ay + ah - 0.5)
        << file.filename() << ": " << pa << " overlaps " << pb;
  }

  static std::size_t DistinctColours(const Picture& p) {
    std::set<unsigned> colours;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3 * 7)
      colours.insert(unsigned(p.rgb[i]) << 16 | unsigned(p.rgb[i + 1]) << 8 | p.rgb[i + 2]);
    return colours.size();
  }
};

}  // namespace centurion::playtest
