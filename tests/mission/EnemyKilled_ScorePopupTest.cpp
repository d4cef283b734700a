// The kill popup's rise-and-hide cycle across activations and pauses.

#include <gtest/gtest.h>

#include "game/mission/EnemyKilled_ScorePopup.h"
#include "tests/support/GameFixture.h"

namespace centurion {
namespace {

// One popup is switched on as a kill would do it, then simulated time is stepped to just before
// and just after its 1 s destroyTime. It begins hidden at height 10 and names itself as the panel
// to hide, so its own component both lifts it and switches it off.
const char* kScene = R"({"objects": [
  {"name": "Popup", "active": false, "position": [0, 10, 0],
   "components": [{"class": "EnemyKilled_ScorePopup",
                   "fields": {"popUPpanal": "Popup", "destroyTime": 1.0, "speed": 60}}]}
]})";

class EnemyKilledScorePopupTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    LoadJson("Mission 1", kScene);
    popup = Find("Popup");
  }
  GameObject* popup = nullptr;
};

TEST_F(EnemyKilledScorePopupTest, AnActivatedPopupRisesAndHidesAfterDestroyTime) {
  popup->SetActive(true);
  Advance(0.5);
  EXPECT_TRUE(popup->activeSelf());
  // Half a second at speed 60 lifts it from 10 to 40; the tolerance leaves room for about a frame
  // of movement.
  EXPECT_NEAR(popup->position().y, 10.f + 0.5f * 60.f, 1.5f);
  Advance(0.45);
  EXPECT_TRUE(popup->activeSelf());
  Advance(0.1);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(popup->position(), (Vec3{0.f, 10.f, 0.f})) << "back at its start point";
}

TEST_F(EnemyKilledScorePopupTest, ASecondKillWhileUpDoesNotExtendIt) {
  popup->SetActive(true);
  Advance(0.6);
  popup->SetActive(true);  // the next kill activates the shown popup again
  // 0.6 + 0.35 is 0.95 s since the first activation, and the next step passes 1 s. Had the second
  // activation restarted the wait, the popup would stay up until 1.6 s.
  Advance(0.35);
  EXPECT_TRUE(popup->activeSelf());
  Advance(0.1);
  EXPECT_FALSE(popup->activeSelf()) << "it hides destroyTime after its first activation";
}

TEST_F(EnemyKilledScorePopupTest, AReactivatedPopupRisesAfreshAndHidesAfterDestroyTimeAgain) {
  popup->SetActive(true);
  Advance(1.5);
  ASSERT_FALSE(popup->activeSelf());
  Advance(2.0);

  popup->SetActive(true);
  Advance(0.25);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_NEAR(popup->position().y, 10.f + 0.25f * 60.f, 1.5f) << "it rises from the start point";
  // 0.95 s into the second showing. A hide routine left over from the first would have ended it
  // early.
  Advance(0.7);
  EXPECT_TRUE(popup->activeSelf()) << "no hide routine from the first showing survived";
  Advance(0.1);
  EXPECT_FALSE(popup->activeSelf());
}

TEST_F(EnemyKilledScorePopupTest, WhileTheTimeScaleIsZeroItNeitherMovesNorHides) {
  popup->SetActive(true);
  Advance(0.5);
  world().SetTimeScale(0.f);
  const Vec3 held = popup->position();
  Advance(3.0);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(popup->position(), held);
  world().SetTimeScale(1.f);
  // Only game time counts: 0.5 + 0.45 is 0.95 s, and the 3 s at time scale 0 add nothing.
  Advance(0.45);
  EXPECT_TRUE(popup->activeSelf());
  Advance(0.1);
  EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
}  // namespace centurion
