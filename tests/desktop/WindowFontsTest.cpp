// The window's faces: found by family and style (never a look-alike of another
// family), rasterized at a ladder of sizes and picked by size, and stood in for, with
// the missing package named, where a machine lacks one.

#if defined(CENTURION_DESKTOP_BUILT)

#include <gtest/gtest.h>
#include <imgui.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "desktop/FontFinder.h"
#include "desktop/WindowFonts.h"

namespace centurion::desktop {
namespace {

namespace fs = std::filesystem;

constexpr Face kAllFaces[] = {Face::Text, Face::Bold, Face::Display};

class WindowFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("centurion-fonts-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
  ImFontAtlas atlas_;
};

TEST_F(WindowFontsTest, TheSystemFindsEachFaceByFamilyAndStyleAndNoLookAlike) {
  const std::unique_ptr<FontFinder> system = SystemFontFinder();
  if (!system) GTEST_SKIP() << "built without fontconfig";
  for (const Face face : kAllFaces) {
    const FontFace& info = WindowFonts::Info(face);
    const auto file = system->Find(info);
    ASSERT_TRUE(file) << info.family << " " << info.style << " is missing: install " << info.package;
    EXPECT_EQ(file->filename(), info.file) << info.family << " " << info.style;
  }
  // Fontconfig would match any family to some installed font; the finder does not.
  EXPECT_FALSE(system->Find({"No Such Family", "Bold", "NoSuch.ttf", "none"}));
  EXPECT_FALSE(system->Find({"DejaVu Sans", "No Such Style", "DejaVuSans.ttf", "fonts-dejavu-core"}));
}

TEST_F(WindowFontsTest, MissingFacesAreNamedWithTheirPackageAndStoodInFor) {
  // A folder with only the text face: the bold and display faces are missing.
  const std::unique_ptr<FontFinder> system = SystemFontFinder();
  const auto text = system ? system->Find(WindowFonts::Info(Face::Text)) : std::nullopt;
  if (!text) GTEST_SKIP() << "the text face is not installed here";
  fs::copy_file(*text, folder_ / WindowFonts::Info(Face::Text).file);
  const FontFolder finder(folder_);
  WindowFonts fonts;
  const std::vector<std::string> problems = fonts.Load(atlas_, &finder);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("fonts-dejavu-core"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("fonts-bebas-neue"), std::string::npos) << problems[1];
  EXPECT_TRUE(fonts.Found(Face::Text));
  EXPECT_FALSE(fonts.Found(Face::Bold));
  EXPECT_FALSE(fonts.Found(Face::Display));
  ASSERT_TRUE(atlas_.Build());
  for (const Face face : kAllFaces) {
    EXPECT_EQ(fonts.Pick(face, 22.f).font, fonts.Pick(Face::Text, 22.f).font) << "no stand-in";
    EXPECT_GT(fonts.Measure(face, 22.f, "Play").x, 0.f);
  }
}

TEST_F(WindowFontsTest, WithNoFaceAtAllTheBuiltInFontWrites) {
  const FontFolder empty(folder_);
  WindowFonts fonts;
  EXPECT_EQ(fonts.Load(atlas_, &empty).size(), 3u);
  ASSERT_TRUE(atlas_.Build());
  for (const Face face : kAllFaces) {
    ASSERT_NE(fonts.Pick(face, 30.f).font, nullptr);
    EXPECT_GT(fonts.Measure(face, 30.f, "Mission complete").x, 0.f);
  }
}

TEST_F(WindowFontsTest, TextIsDrawnFromTheNearestSizeAndAtItWhenClose) {
  const std::unique_ptr<FontFinder> system = SystemFontFinder();
  if (!system) GTEST_SKIP() << "built without fontconfig";
  WindowFonts fonts;
  ASSERT_TRUE(fonts.Load(atlas_, system.get()).empty());
  ASSERT_TRUE(atlas_.Build());
  struct Case {
    Face face;
    float asked, drawnAt, rasterized;
  };
  const Case cases[] = {
      {Face::Text, 14.f, 14.f, 14.f},   // a rasterized size as it is
      {Face::Text, 14.6f, 15.f, 15.f},  // close to one: drawn at it, hinted
      {Face::Text, 32.f, 32.f, 34.f},   // between two: shrunk from the larger
      {Face::Text, 60.f, 60.f, 48.f},   // above the ladder: grown from the largest
      {Face::Display, 44.f, 46.f, 46.f},
  };
  for (const Case& c : cases) {
    const FontPick pick = fonts.Pick(c.face, c.asked);
    ASSERT_NE(pick.font, nullptr);
    EXPECT_FLOAT_EQ(pick.px, c.drawnAt) << c.asked;
    EXPECT_FLOAT_EQ(pick.font->FontSize, c.rasterized) << c.asked;
  }
  // Measuring follows the drawn size: twice the size, about twice the width.
  const float small = fonts.Measure(Face::Text, 18.f, "Health").x,
              large = fonts.Measure(Face::Text, 36.f, "Health").x;
  EXPECT_NEAR(large / small, 2.f, 0.15f);
}

}  // namespace
}  // namespace centurion::desktop

#endif
