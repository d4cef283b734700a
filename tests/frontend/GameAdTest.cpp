// The cross-promotion panel: opens by itself at 0.5 s of scaled time, links open
// and close it.

#include <string>
#include <vector>

#include "game/ads/GameAd_script.h"
#include "platform/Services.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

// Drives the promotion panel through its timed opening, its two links and its close button.
// LoadPromo builds a small scene in which the controller and the panel sit on separate objects;
// the last test uses the real main menu instead. Time is counted in frames of 1/60 s, so the half
// second is 30 frames.
class GameAdTest : public GameFixture {
 protected:
  void LoadPromo() {
    // The panel starts inactive, so finding it active later proves that the timer opened it. The
    // buttons name their handlers as class and method.
    LoadJson("Promo", R"({"objects": [
      {"name": "Promo", "components": [{"class": "GameAd_script", "fields": {
        "adpanal": "Canvas/AdPanel", "GameUrl": "https://example.com/one", "GameUrl1": "http://example.com/two"}}]},
      {"name": "Canvas", "children": [{"name": "AdPanel", "active": false, "children": [
        {"name": "Game", "button": {"onClick": ["GameAd_script.GameButtonPress"]}},
        {"name": "Game1", "button": {"onClick": ["GameAd_script.GameButtonPress1"]}},
        {"name": "Close", "button": {"onClick": ["GameAd_script.closeButtonPress"]}}]}]}]})");
    promo = Get<GameAd_script>("Promo");
    ASSERT_NE(promo, nullptr);
  }
  GameAd_script* promo = nullptr;
};

TEST_F(GameAdTest, ThePanelOpensHalfASecondAfterTheStartEvenWhenClosedBefore) {
  LoadPromo();
  Frames(10);
  promo->closeButtonPress();
  // 10 and 19 make 29 frames, one short of the opening; closing the panel at frame 10 did not
  // cancel it.
  Frames(19);
  EXPECT_FALSE(promo->adpanal->activeSelf());
  Frames(1);
  EXPECT_TRUE(promo->adpanal->activeSelf());
  ASSERT_TRUE(Press("Canvas/AdPanel/Close"));
  EXPECT_FALSE(promo->adpanal->activeSelf());
  Advance(5.0);
  EXPECT_FALSE(promo->adpanal->activeSelf());  // once per scene start
}

TEST_F(GameAdTest, ThePanelDoesNotOpenWhileTheGameIsPaused) {
  LoadPromo();
  world().SetTimeScale(0.f);
  Frames(120);
  EXPECT_FALSE(promo->adpanal->activeSelf());
  world().SetTimeScale(1.f);
  // The 120 paused frames counted for nothing, so the full half second is still to run.
  Advance(0.5);
  EXPECT_TRUE(promo->adpanal->activeSelf());
}

TEST_F(GameAdTest, EachLinkOpensItsPageAndClosesThePanel) {
  LoadPromo();
  Advance(0.5);
  ASSERT_TRUE(Press("Canvas/AdPanel/Game"));
  EXPECT_FALSE(promo->adpanal->activeSelf());
  // The first link closed the panel; it is opened again by hand so that the second link's closing
  // can be seen.
  promo->adpanal->SetActive(true);
  ASSERT_TRUE(Press("Canvas/AdPanel/Game1"));
  EXPECT_FALSE(promo->adpanal->activeSelf());
  EXPECT_EQ(world().openedUrls(),
            (std::vector<std::string>{"https://example.com/one", "http://example.com/two"}));
}

TEST_F(GameAdTest, ARefusedLinkStillClosesThePanel) {
  LoadPromo();
  Advance(0.5);
  // A scheme other than http or https opens no page.
  promo->GameUrl = "intent://market";
  promo->GameButtonPress();
  EXPECT_FALSE(promo->adpanal->activeSelf());
  EXPECT_TRUE(world().openedUrls().empty());
}

TEST_F(GameAdTest, TheMainMenuCarriesThePanel) {
  Load("MainMenu");
  auto* menuPromo = static_cast<GameAd_script*>(world().ComponentsOfClass("GameAd_script").front());
  ASSERT_NE(menuPromo->adpanal, nullptr);
  Advance(0.5);
  // This also needs the parents to be active, so the panel is really on screen.
  EXPECT_TRUE(menuPromo->adpanal->activeInHierarchy());
  ASSERT_TRUE(Press(menuPromo->adpanal->path() + "/GameButton1"));
  ASSERT_EQ(world().openedUrls().size(), 1u);
  EXPECT_EQ(world().openedUrls().front(), menuPromo->GameUrl1);
  EXPECT_FALSE(menuPromo->adpanal->activeSelf());
}

}  // namespace
}  // namespace centurion::test
