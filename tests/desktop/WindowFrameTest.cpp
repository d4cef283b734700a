// The window's frame as the driver sees it: the window draws the world's frame right
// after it ran, so what a frame laid out is drawn in that frame, and a scene the
// driver loads between frames is the one the window's commands act on at once.
// Skipped only where the desktop platform is not built.

#include <set>
#include <string>

#include "tests/desktop/PlayHarness.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class WindowFrameTest : public centurion::playtest::PlayFixture {
 protected:
  // The paths of the widgets that take input in a layout file.
  static std::set<std::string> InputPaths(const fs::path& file) {
    std::ifstream in(file);
    const json items = json::parse(in, nullptr, false);
    std::set<std::string> paths;
    if (items.is_array())
      for (const auto& item : items)
        if (item.value("input", false)) paths.insert(item.value("path", ""));
    return paths;
  }
};

TEST_F(WindowFrameTest, ASceneLoadedBetweenFramesIsTheOneTheWindowsCommandsSee) {
  const fs::path before = dir_ / "before.json", after = dir_ / "after.json";
  // The main menu is drawn, then the level menu replaces it outside any frame: the
  // listing, a key and the window's state answer for the level menu, not for widgets
  // of a scene that is gone.
  const std::vector<json> answers =
      Play("load MainMenu\nframes 3\nlayout " + before.string() + "\nload LevelMenu\nlayout " +
           after.string() + "\nkey Down\nwindow\nframes 1\n");
  ASSERT_EQ(answers.size(), 8u);
  for (const auto& a : answers) EXPECT_TRUE(a.value("ok", false)) << a.dump();
  EXPECT_TRUE(InputPaths(before).count("Canvas/mainMenu/PlayButton")) << "the main menu was not listed";
  const std::set<std::string> listed = InputPaths(after);
  EXPECT_TRUE(listed.count("Canvas/MapPanal/World1Button"))
      << "the level menu was not listed before its frame";
  EXPECT_FALSE(listed.count("Canvas/mainMenu/PlayButton")) << "a widget of the scene that went was listed";
  EXPECT_TRUE(listed.count(answers[5].value("focus", ""))) << "the key moved no focus of the level menu";
}

TEST_F(WindowFrameTest, AnImmediateModeScreenIsDrawnWholeInTheFrameThatLaidItOut) {
  const fs::path file = dir_ / "screen.json";
  const std::vector<json> answers = Play("load SaveDemo\nframes 1\nlayout " + file.string() + "\n");
  ASSERT_EQ(answers.size(), 3u);
  const std::set<std::string> listed = InputPaths(file);
  for (const char* path : {"Gui/Field0", "Gui/Kill Monster", "Gui/Load", "Gui/Save", "Gui/BackButton"})
    EXPECT_TRUE(listed.count(path)) << path << " was not drawn in the screen's first frame";
}

}  // namespace
