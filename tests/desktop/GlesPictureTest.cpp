// The window on OpenGL ES 3.0 draws the picture it draws on desktop OpenGL 3.3: the
// same seeded journey (the main menu, then a mission's 3D view with multisampling,
// HUD and weapon) is played once on each, under Xvfb with Mesa's software renderer,
// at a small, a desktop and a phone size, and the screenshots are compared pixel by
// pixel; once more with the ES context made through EGL, as a phone makes it. Each
// run's `stats` names the context it drew with, so the ES run is proven to be one.
// Skipped only where the desktop platform is not built.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/desktop/PlayHarness.h"

namespace centurion::playtest {
namespace {

struct Difference {
  double meanAbsolute = 0.0;  // per channel, in 0..255
  double farShare = 0.0;      // of pixels with a channel off by more than 32
};

Difference Compare(const Picture& a, const Picture& b) {
  Difference d;
  std::size_t far = 0;
  double sum = 0.0;
  for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
    int worst = 0;
    for (std::size_t c = 0; c < 3; ++c) {
      const int off = std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c]));
      sum += off;
      worst = std::max(worst, off);
    }
    if (worst > 32) ++far;
  }
  const std::size_t pixels = a.rgb.size() / 3;
  if (pixels == 0) return d;
  d.meanAbsolute = sum / static_cast<double>(a.rgb.size());
  d.farShare = static_cast<double>(far) / static_cast<double>(pixels);
  return d;
}

struct Size {
  int width, height;
};

class GlesPictureTest : public PlayFixture {
 protected:
  // Plays the journey on one kind of context; the screenshots are named after it.
  // Returns the context `stats` names.
  std::string PlayOn(const std::string& kind, const std::vector<std::string>& extra, Size size) {
    const std::string menu = (dir_ / (kind + "-menu.png")).string();
    const std::string fight = (dir_ / (kind + "-fight.png")).string();
    const std::vector<nlohmann::json> answers = Play(
        "pref set SelectedQuality int 3\n"  // 2 samples: the resolve is drawn too
        "load MainMenu\nadvance 1\nscreenshot " +
            menu + "\nmission \"Mission 1\"\nadvance 5\nlook 20 -4\nframes 2\nscreenshot " + fight +
            "\nstats\n",
        size.width, size.height, "", extra);
    for (const nlohmann::json& a : answers) EXPECT_TRUE(a.value("ok", false)) << kind << ": " << a.dump();
    return answers.empty() ? std::string() : answers.back().value("gl", "");
  }

  // The screenshots of the two kinds are the same picture.
  void ExpectSamePictures(const std::string& a, const std::string& b, Size size) {
    for (const std::string shot : {"menu", "fight"}) {
      SCOPED_TRACE(shot);
      const Picture p = Load(dir_ / (a + "-" + shot + ".png"));
      const Picture q = Load(dir_ / (b + "-" + shot + ".png"));
      ASSERT_EQ(p.width, size.width);
      ASSERT_EQ(p.height, size.height);
      ASSERT_EQ(q.width, p.width);
      ASSERT_EQ(q.height, p.height);
      EXPECT_GT(DistinctColours(p), 200u) << "the desktop picture is nearly flat: nothing to compare";
      const Difference d = Compare(p, q);
      // The same rasteriser may still round an odd pixel differently; a lost texture,
      // light, fog, sky, text or widget moves the picture by far more than this.
      EXPECT_LT(d.meanAbsolute, 0.1) << "mean difference per channel";
      EXPECT_LT(d.farShare, 0.001) << "share of pixels far apart";
    }
  }
};

class GlesPictureSizes : public GlesPictureTest, public ::testing::WithParamInterface<Size> {};

TEST_P(GlesPictureSizes, TheEsPictureIsTheDesktopPicture) {
  const std::string desktop = PlayOn("gl", {}, GetParam());
  const std::string es = PlayOn("gles", {"--gles"}, GetParam());
  EXPECT_EQ(desktop.rfind("OpenGL ", 0), 0u) << desktop;
  EXPECT_EQ(desktop.find("OpenGL ES"), std::string::npos) << desktop;
  EXPECT_EQ(es.rfind("OpenGL ES 3.0", 0), 0u) << "the --gles run did not draw on ES 3.0: " << es;
  ExpectSamePictures("gl", "gles", GetParam());
}

// A phone has no GLX: its ES context comes through EGL, which SDL is made to use here.
TEST_F(GlesPictureTest, ThroughEglTheEsPictureIsTheDesktopPicture) {
  const Size size{1280, 720};
  const std::string desktop = PlayOn("gl", {}, size);
  setenv("SDL_OPENGL_ES_DRIVER", "1", 1);
  const std::string es = PlayOn("egl", {"--gles"}, size);
  unsetenv("SDL_OPENGL_ES_DRIVER");
  EXPECT_EQ(es.rfind("OpenGL ES 3.0", 0), 0u) << es;
  EXPECT_NE(es.find("through EGL"), std::string::npos) << es;
  EXPECT_NE(desktop.find("through GLX"), std::string::npos) << desktop;
  ExpectSamePictures("gl", "egl", size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GlesPictureSizes,
                         ::testing::Values(Size{640, 480}, Size{1280, 720}, Size{2400, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace centurion::playtest
