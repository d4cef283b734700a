// The splash timeline: fade in over 1 s, texts out fadingTime seconds after the
// fade-in began, the main menu asked for 1 s after that; all in scaled time.

#include <algorithm>
#include <string>

#include "game/frontend/SplashScreen.h"
#include "platform/Services.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

class SplashScreenTest : public GameFixture {
 protected:
  void LoadSplash(float fadingTime) {
    // The scene sets the widgets visible; the sequence must hide them at once.
    LoadJson("Splash", R"({"objects": [
      {"name": "Splash", "components": [{"class": "SplashScreen", "fields": {
        "splashImage": "Canvas/Image", "splashText": "Canvas/Text", "splashText1": "Canvas/Text1",
        "loadLevel": "Elsewhere", "fadingTime": )" +
                           std::to_string(fadingTime) + R"(}}]},
      {"name": "Canvas", "children": [
        {"name": "Image", "image": {"alpha": 1}},
        {"name": "Text", "label": {"text": "A", "alpha": 1}},
        {"name": "Text1", "label": {"text": "B", "alpha": 1}}]}]})");
    image = Find("Canvas/Image")->image();
    text = Find("Canvas/Text")->label();
    text1 = Find("Canvas/Text1")->label();
  }

  Image* image = nullptr;
  Label* text = nullptr;
  Label* text1 = nullptr;
};

TEST_F(SplashScreenTest, WithTwoSecondsTheTextsHoldFromOneToTwoFadeToThreeAndTheMenuFollows) {
  LoadSplash(2.f);
  EXPECT_EQ(image->alpha(), 0.f);
  EXPECT_EQ(text->alpha(), 0.f);
  EXPECT_EQ(text1->alpha(), 0.f);
  Frames(30);  // 0.5 s
  EXPECT_NEAR(image->alpha(), 0.5f, 1e-4);
  EXPECT_NEAR(text->alpha(), 0.5f, 1e-4);
  Frames(30);  // 1.0 s
  EXPECT_EQ(image->alpha(), 1.f);
  EXPECT_EQ(text->alpha(), 1.f);
  EXPECT_EQ(text1->alpha(), 1.f);
  Frames(59);  // just before 2 s the texts are still fully visible
  EXPECT_EQ(text->alpha(), 1.f);
  Frames(31);  // 2.5 s: half way out
  EXPECT_NEAR(text->alpha(), 0.5f, 0.02f);
  EXPECT_NEAR(text1->alpha(), 0.5f, 0.02f);
  EXPECT_EQ(image->alpha(), 1.f);
  Frames(30);  // 3.0 s: gone, and the main menu is asked for now (it loads at the next frame)
  EXPECT_EQ(text->alpha(), 0.f);
  EXPECT_EQ(text1->alpha(), 0.f);
  EXPECT_EQ(image->alpha(), 1.f);
  EXPECT_EQ(engine().ActiveSceneName(), "Splash");
  Frames(1);
  EXPECT_EQ(engine().ActiveSceneName(), "MainMenu");  // not loadLevel's "Elsewhere"
}

TEST_F(SplashScreenTest, BelowOneSecondTheTextsStartFadingOutBeforeTheyAreFullyVisible) {
  LoadSplash(0.5f);
  float highest = 0.f;
  for (int frame = 1; frame <= 90; ++frame) {
    Frames(1);
    highest = std::max(highest, text->alpha());
    ASSERT_EQ(engine().ActiveSceneName(), "Splash") << frame;
  }
  EXPECT_LT(highest, 0.51f);
  EXPECT_EQ(text->alpha(), 0.f);
  EXPECT_EQ(image->alpha(), 1.f);  // picture still comes up fully: its fade-in is replaced by one to 1
  Frames(1);                       // 0.5 s + 1 s = 90 frames, loaded at the next
  EXPECT_EQ(engine().ActiveSceneName(), "MainMenu");
}

TEST_F(SplashScreenTest, TheSequenceStandsStillAtTimeScaleZero) {
  LoadSplash(2.f);
  Frames(30);
  world().SetTimeScale(0.f);
  Frames(600);
  EXPECT_NEAR(text->alpha(), 0.5f, 1e-4);
  EXPECT_EQ(engine().ActiveSceneName(), "Splash");
  world().SetTimeScale(1.f);
  Frames(150);
  EXPECT_EQ(engine().ActiveSceneName(), "Splash");
  Frames(1);
  EXPECT_EQ(engine().ActiveSceneName(), "MainMenu");
}

TEST_F(SplashScreenTest, TheGameStartsWithTheSplashSceneAndReachesTheMainMenu) {
  Load("Splash");
  const auto* splash = static_cast<SplashScreen*>(world().ComponentsOfClass("SplashScreen").front());
  Advance(splash->fadingTime + 1.0 + 2 * world().dt());
  EXPECT_EQ(engine().ActiveSceneName(), "MainMenu");
}

}  // namespace
}  // namespace centurion::test
