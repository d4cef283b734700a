// What a fight shows a player, under Xvfb: a shot's muzzle flash and a hit's marker
// last long enough to be seen, a kill's popup says that it pays coins, and a death reads
// ("Killed in action" over the HUD, dimmed but legible) before the lost screen.

#if defined(CENTURION_DESKTOP_BUILT)

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "desktop/ViewWeapon.h"
#include "tests/desktop/PlayHarness.h"
#include "tests/desktop/ScreenRules.h"

namespace centurion::desktop {
namespace {

using nlohmann::json;
using playtest::Box;
using playtest::BoxOf;
using playtest::ItemAt;
using playtest::Picture;
using playtest::ReadListing;

TEST(MuzzleFlashTest, AShotsFlashShowsInTheNextFramesAtSixtyASecond) {
  ViewWeaponState held;
  held.name = "Assault Rifle";
  auto flashes = [&](double sinceShot) {
    held.sinceShot = sinceShot;
    const std::vector<desktop::Box> boxes = ViewWeapon::Build(held, glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f));
    return std::any_of(boxes.begin(), boxes.end(),
                       [](const desktop::Box& b) { return b.surface == Surface::Glow; });
  };
  for (const double frame : {0.0, 1.0, 2.0, 4.0})
    EXPECT_TRUE(flashes(frame / 60.0)) << frame << " frames after";
  EXPECT_FALSE(flashes(0.2)) << "the flash stays on";
  EXPECT_FALSE(flashes(-0.01)) << "a flash before the shot";
}

class FightFeedbackTest : public playtest::PlayFixture {
 protected:
  // The pixels of a box that pass a test.
  template <typename Test>
  static int Count(const Picture& p, const Box& b, Test test) {
    int n = 0;
    for (int y = std::max(0, int(b.y)); y < std::min(p.height, int(b.bottom())); ++y)
      for (int x = std::max(0, int(b.x)); x < std::min(p.width, int(b.right())); ++x)
        n += test(p.at(x, y), x, y);
    return n;
  }
  // A soldier in the crosshair of the first mission (the first spawner's, the AI off).
  static constexpr const char* kSoldierAhead =
      "mission \"Mission 1\"\nadvance 3\nai off\nspawn\nlook 85.2 -0.9\nframes 2\n";
};

TEST_F(FightFeedbackTest, AShotFlashesAndAHitIsMarkedForLongEnoughToSee) {
  const auto before = dir_ / "before.png", shot = dir_ / "shot.png", later = dir_ / "later.png";
  const auto listing = dir_ / "shot.json";
  const std::vector<json> answers =
      Play(std::string(kSoldierAhead) + "screenshot " + before.string() + "\npad rt\nframes 1\nscreenshot " +
               shot.string() + "\nlayout " + listing.string() + "\nframes 2\nscreenshot " + later.string() +
               "\nenemies\n",
           1280, 720, "0.05");
  for (const json& a : answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
  ASSERT_LT(answers.back()["enemies"][0].value("hitPoints", 100.0), 100.0) << "the shot missed the soldier";
  const Box gun = BoxOf(ItemAt(ReadListing(listing), "Hud/ViewWeapon")["rect"]);
  ASSERT_FALSE(playtest::Empty(gun));
  auto fire = [](const unsigned char* px, int, int) { return px[0] > 230 && px[1] > 140 && px[2] < 150; };
  const Box aroundTheGun{gun.x - 60.f, gun.y - 60.f, gun.w + 120.f, gun.h + 60.f};
  EXPECT_GT(Count(Load(shot), aroundTheGun, fire), 4 * Count(Load(before), aroundTheGun, fire) + 40)
      << "no muzzle flash the frame after the shot";
  // 150 ms after the hit, the marker's four white strokes still stand off the crosshair's axes.
  const Picture marked = Load(later);
  const double cx = marked.width / 2.0, cy = marked.height / 2.0;
  auto stroke = [&](const unsigned char* px, int x, int y) {
    const double dx = std::fabs(x - cx), dy = std::fabs(y - cy);
    return dx > 5 && dy > 5 && std::fabs(dx - dy) < 4 && px[0] > 170 && px[1] > 170 && px[2] > 170;
  };
  EXPECT_GT(Count(marked, {float(cx) - 40.f, float(cy) - 40.f, 80.f, 80.f}, stroke), 12)
      << "no hit marker 150 ms after the hit";
}

TEST_F(FightFeedbackTest, AKillsPopupSaysItPaysCoins) {
  const auto png = dir_ / "kill.png", listing = dir_ / "kill.json";
  const std::vector<json> answers =
      Play(std::string(kSoldierAhead) + "hit 1 Head 1000 player\nadvance 0.3\nscreenshot " + png.string() +
               "\nlayout " + listing.string() + "\n",
           1280, 720, "0.05");
  for (const json& a : answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
  const json popup = ItemAt(ReadListing(listing), "Canvas/HUD/EnemyKilled_PopUp/Text");
  ASSERT_TRUE(popup.value("text", "").starts_with("Kill +")) << popup.dump();
  const Box words = BoxOf(popup["textRect"]);
  ASSERT_FALSE(playtest::Empty(words));
  // After "Kill +38": the coin and "coins", in the accent.
  const Box unit{words.x + words.w * 0.6f, words.y, words.w * 0.4f, words.h};
  auto amber = [](const unsigned char* px, int, int) {
    return px[0] > 200 && px[1] > 130 && px[1] < 200 && px[2] < 80;
  };
  EXPECT_GT(Count(Load(png), unit, amber), 25) << "the kill's reward does not say it is coins";
}

TEST_F(FightFeedbackTest, ADeathReadsOverTheDimmedHudBeforeTheLostScreen) {
  const auto moment = dir_ / "moment.png", during = dir_ / "moment.json", after = dir_ / "lost.json";
  const std::vector<json> answers =
      Play("mission \"Mission 1\"\nadvance 3\nplayer hurt 200\nadvance 0.6\nscreenshot " + moment.string() +
               "\nlayout " + during.string() + "\nadvance 5\nlayout " + after.string() + "\n",
           1280, 720, "0.05");
  for (const json& a : answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
  const json items = ReadListing(during);
  const json banner = ItemAt(items, "Hud/KilledInAction");
  EXPECT_EQ(banner.value("text", ""), "Killed in action") << "nothing says the player died";
  // The HUD stays, dimmed but legible.
  const Picture picture = Load(moment);
  for (const char* readout : {"Canvas/HUD/HealthText", "Canvas/HUD/TimeText"}) {
    const Box b = BoxOf(ItemAt(items, readout)["textRect"]);
    ASSERT_FALSE(playtest::Empty(b)) << readout << " is not drawn at the death";
    int lo = 255, hi = 0;
    Count(picture, b, [&](const unsigned char*, int x, int y) {
      lo = std::min(lo, picture.Brightness(x, y));
      hi = std::max(hi, picture.Brightness(x, y));
      return false;
    });
    EXPECT_GT(hi - lo, 45) << readout << " cannot be read at the death";
  }
  const json lost = ReadListing(after);
  EXPECT_TRUE(ItemAt(lost, "Hud/KilledInAction").empty()) << "the death's words stay over the lost screen";
  EXPECT_EQ(ItemAt(lost, "Canvas/LoseMenu#title").value("text", ""), "Mission failed");
}

// Keys that opened and closed the Inventory leave the menu focus on the HUD's button;
// no menu action reaches a running fight, so no focus frame may stay lit on it. The
// same keys on the pause menu do show the frame.
TEST_F(FightFeedbackTest, AFightShowsNoMenuFocusFrameAfterTheInventoryCloses) {
  const auto fight = dir_ / "fight.png", paused = dir_ / "paused.png", listing = dir_ / "paused.json";
  const std::vector<json> answers =
      Play("mission \"Mission 1\"\nai off\nadvance 3\nkey i\nframes 2\nkey Escape\nframes 2\nscreenshot " +
               fight.string() + "\nkey Escape\nframes 2\nkey Down\nframes 1\nscreenshot " + paused.string() +
               "\nlayout " + listing.string() + "\n",
           1280, 720, "0.05");
  for (const json& a : answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
  auto ring = [](const unsigned char* px, int, int) {
    return px[0] > 235 && px[1] > 180 && px[1] < 220 && px[2] < 80;
  };
  const Box screen{0.f, 0.f, 1280.f, 720.f};
  EXPECT_LT(Count(Load(fight), screen, ring), 20) << "a focus frame is lit over the running fight";
  const std::string focus = answers[answers.size() - 4].value("focus", "");  // the answer to key Down
  ASSERT_FALSE(focus.empty()) << "the pause menu took no focus";
  const Box focused = BoxOf(ItemAt(ReadListing(listing), focus)["rect"]);
  ASSERT_FALSE(playtest::Empty(focused));
  const Box around{focused.x - 8.f, focused.y - 8.f, focused.w + 16.f, focused.h + 16.f};
  EXPECT_GT(Count(Load(paused), around, ring), 100) << "the pause menu's focus frame is not drawn";
}

}  // namespace
}  // namespace centurion::desktop

#endif
