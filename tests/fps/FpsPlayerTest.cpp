// The framework's player: health text, heal, death and restart fades, the time
// scale at its start, slow motion, and the look control.

#include <gtest/gtest.h>

#include "platform/Services.h"
#include "runtime/fps/SmoothMouseLook.h"
#include "tests/fps/FpsTestSupport.h"

namespace centurion {
namespace {

// Tests the player from its creation through damage, healing, death and restart, along with slow
// motion, the look control and the way from the main camera to the player. SetUp runs no frame, so
// a test can look at the player before its start, and one that needs a started player runs a frame
// itself. The recording fade keeps each call with its arguments and the time scale of that moment,
// and CallNames reduces the list to names for checking the order. The start adds two calls, so
// tests of later fades clear the list first.
class FpsPlayerTest : public test::FpsFixture {
 protected:
  void SetUp() override {
    FpsFixture::SetUp();
    SetUpScene();
  }
  std::vector<std::string> CallNames() {
    std::vector<std::string> names;
    for (const auto& c : fade->calls) names.push_back(c.what);
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(FpsPlayerTest, TheHealthTextIsWrittenAtCreationAndRoundedToAWholeNumber) {
  EXPECT_EQ(HealthText(), "100") << "the HUD reads it before the player starts";
  // 100 - 57.4 leaves 42.6, shown as 43; another 0.2 leaves 42.4, shown as 42. Cutting off the
  // fraction would give 42 both times.
  player->ApplyDamage(57.4f);
  EXPECT_EQ(HealthText(), "43");
  player->ApplyDamage(0.2f);
  EXPECT_EQ(HealthText(), "42");
}

TEST_F(FpsPlayerTest, ItsStartSetsTheTimeScaleToOneAndFadesInFromBlack) {
  // The world begins paused, so the scale of 1 checked below is a change and not the value it had
  // before.
  world().SetTimeScale(0.f);
  Frames(1);
  EXPECT_FLOAT_EQ(world().TimeScale(), 1.f);
  // The overlay has to be named before the fade that draws on it.
  ASSERT_EQ(CallNames(), (Names{"SetOverlay", "FadeAndLoadLevel"}));
  EXPECT_EQ(fade->overlay, Find("Canvas/LevelLoadFade"));
  EXPECT_EQ(fade->image, Find("Canvas/LevelLoadFade")->image());
  const auto& fadeIn = fade->calls[1];
  EXPECT_EQ(fadeIn.color, Color::Black());
  EXPECT_FLOAT_EQ(fadeIn.length, 1.5f);
  EXPECT_TRUE(fadeIn.fadeIn);
  EXPECT_FLOAT_EQ(fadeIn.timeScale, 1.f) << "the time scale is set before the fade";
}

TEST_F(FpsPlayerTest, HealingIsCappedAndNeverRevivesAPlayerBelowOne) {
  Frames(1);
  player->ApplyDamage(70.f);
  // 30 + 100 would be 130, so this reaches the cap.
  player->HealPlayer(100.f, false);
  EXPECT_FLOAT_EQ(player->health(), 100.f);
  EXPECT_EQ(HealthText(), "100");

  player->ApplyDamage(60.f);
  // 40 + 25 stays under the cap and is added in full.
  player->HealPlayer(25.f, true);
  EXPECT_FLOAT_EQ(player->health(), 65.f);

  player->ApplyDamage(64.5f);  // 0.5 left: alive, but below 1
  EXPECT_FALSE(player->dead);
  // The limit goes by the health and not by the dead flag: at 0.5 the player still lives, yet the
  // healing is ignored.
  player->HealPlayer(100.f, false);
  EXPECT_FLOAT_EQ(player->health(), 0.5f);
}

TEST_F(FpsPlayerTest, DeathStopsTheFadesAndFadesOutOnce) {
  Frames(1);
  fade->calls.clear();
  player->ApplyDamage(60.f);
  // With 40 points left, a wound alone starts no fade.
  EXPECT_TRUE(fade->calls.empty());
  player->ApplyDamage(40.f);  // exactly 0
  EXPECT_TRUE(player->dead);
  EXPECT_EQ(HealthText(), "0");
  // The running fades are stopped first, so that a fade still coming in does not work against the
  // one going out.
  ASSERT_EQ(CallNames(), (Names{"StopFades", "FadeAndLoadLevel"}));
  EXPECT_EQ(fade->calls[1].color, Color::Black());
  EXPECT_FLOAT_EQ(fade->calls[1].length, 1.2f);
  EXPECT_FALSE(fade->calls[1].fadeIn);

  // Once dead, the player takes neither damage nor healing, so the health stays at 0 and no second
  // fade begins.
  player->ApplyDamage(30.f);
  player->HealPlayer(100.f, false);
  EXPECT_EQ(fade->calls.size(), 2u) << "a dead player dies once";
  EXPECT_FLOAT_EQ(player->health(), 0.f);
}

TEST_F(FpsPlayerTest, TheRestartRequestResumesTimeAndFadesOut) {
  Frames(1);
  fade->calls.clear();
  world().SetTimeScale(0.f);
  player->RestartMap();
  EXPECT_FLOAT_EQ(world().TimeScale(), 1.f);
  ASSERT_EQ(CallNames(), (Names{"StopFades", "FadeAndLoadLevel"}));
  // The scale is already 1 at the first call, so time resumes before the fades are touched.
  EXPECT_FLOAT_EQ(fade->calls[0].timeScale, 1.f);
  EXPECT_FLOAT_EQ(fade->calls[1].length, 1.2f);
  EXPECT_FALSE(fade->calls[1].fadeIn);
}

TEST_F(FpsPlayerTest, SlowMotionIsThePlayersStateAndNeverTheTimeScale) {
  Frames(1);
  // Half speed is neither 0 nor 1, so a write of either value would show in the checks below.
  world().SetTimeScale(0.5f);
  player->ActivateBulletTime(1.f);
  const float until = player->slowMotionUntil;
  // The end is kept as a point in level time, one second from now, and not as a countdown.
  EXPECT_NEAR(until, world().TimeSinceLevelLoad() + 1.f, 1e-5);
  EXPECT_TRUE(player->slowMotionActive());
  // This one would end 0.25 seconds from now, before the first, so the later end stays.
  player->ActivateBulletTime(0.25f);
  EXPECT_FLOAT_EQ(player->slowMotionUntil, until) << "a shorter one does not cut it short";
  // The scale is checked after each frame, and the frames must be enough for one second of level
  // time to pass at half speed.
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    ASSERT_FLOAT_EQ(world().TimeScale(), 0.5f);
  }
  EXPECT_FALSE(player->slowMotionActive());
}

TEST_F(FpsPlayerTest, TheLookControlReadsTheStoredSettingsEveryFrame) {
  auto* look = playerObject->GetComponentInChildren<rt::SmoothMouseLook>();
  ASSERT_NE(look, nullptr);
  store().SetFloat("SensitivityValue", 3.f);
  store().SetFloat("SmoothnessValue", 0.3f);
  Frames(1);
  EXPECT_FLOAT_EQ(look->sensitivity, 3.f);
  EXPECT_FLOAT_EQ(look->smoothing, 0.3f);

  store().SetFloat("SensitivityValue", 5.5f);
  // A change made after the start shows after one frame, so the control may not keep the values it
  // read first.
  Frames(1);
  EXPECT_FLOAT_EQ(look->sensitivity, 5.5f);

  store().DeleteKey("SmoothnessValue");
  store().SetInt("SensitivityValue", 4);  // not a float entry
  Frames(1);
  // An entry of another type reads as 0, just like a deleted one; neither falls back to the last
  // value read.
  EXPECT_FLOAT_EQ(look->sensitivity, 0.f);
  EXPECT_FLOAT_EQ(look->smoothing, 0.f);
}

TEST_F(FpsPlayerTest, TheFrameworkFindsThePlayerThroughTheMainCamera) {
  // No frame has run yet, so the camera must lead to the player from its creation on.
  CameraControl* camera = fps().MainCameraControl();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->player(), player);
  ASSERT_NE(camera->weaponRoot(), nullptr);
  EXPECT_NE(camera->weaponRoot()->GetComponentInChildren<PlayerWeapons>(), nullptr);

  world().Destroy(*playerObject);
  // Asked before a frame has run, so the lookup must not hand out the destroyed player's camera
  // even for the rest of this frame.
  EXPECT_EQ(fps().MainCameraControl(), nullptr);
  Frames(1);
  EXPECT_EQ(fps().MainCameraControl(), nullptr);
}

}  // namespace
}  // namespace centurion
