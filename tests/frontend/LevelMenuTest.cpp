// The world and level menu: money at start, the start routine closing the world
// panels at 0.5 s, the button waits (0.1 s, world 2 1.5 s) and their views, and
// the mission buttons that open in order.

#include <string>

#include "game/frontend/LevelMenu.h"
#include "game/frontend/MissionButton.h"
#include "game/state/Variables.h"
#include "platform/Services.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

// Checks which panels and back buttons of the level menu are active at a given moment, and which
// missions can be entered. The start routine and the world buttons each wait on scaled time and
// then switch panels, without cancelling one another, so the routine that resumes last decides the
// view. Tests therefore either let the start routine finish first or press early on purpose to see
// the two meet.
class LevelMenuTest : public GameFixture {
 protected:
  void LoadMenu() {
    Load("LevelMenu");
    menu = Get<LevelMenu>("LevelMenuController");
    ASSERT_NE(menu, nullptr);
  }
  enum class View { Map, World1, World2 };
  // A View has exactly one of the three panels on: the background and backButton1 go with the map,
  // backButton2 with either world. A state with no panel on matches no View and has to be checked
  // object by object.
  void ExpectView(View view) {
    EXPECT_EQ(menu->MapPanal->activeSelf(), view == View::Map);
    EXPECT_EQ(menu->backgroundImage->activeSelf(), view == View::Map);
    EXPECT_EQ(menu->World1Panal->activeSelf(), view == View::World1);
    EXPECT_EQ(menu->World2Panal->activeSelf(), view == View::World2);
    EXPECT_EQ(menu->backButton1->activeSelf(), view == View::Map);
    EXPECT_EQ(menu->backButton2->activeSelf(), view != View::Map);
  }
  MissionButton* Mission(int n) {
    // The split falls after 50: Mission(50) looks under World1Panal and Mission(51) under
    // World2Panal.
    const std::string world = n <= 50 ? "World1Panal" : "World2Panal";
    return Get<MissionButton>("Canvas/" + world + "/Mission" + std::to_string(n));
  }

  LevelMenu* menu = nullptr;
};

TEST_F(LevelMenuTest, StartShowsTheMoneyOnceHidesTheWorldBackButtonAndClosesTheWorldsAtHalfASecond) {
  // Set before the load, because the text is filled in once at the start.
  Variables::playerMoney = 10450;
  LoadMenu();
  EXPECT_EQ(menu->MoneyText->text(), "10450");
  EXPECT_FALSE(menu->backButton2->activeSelf());
  EXPECT_TRUE(menu->World1Panal->activeSelf());  // as the scene set them up
  Variables::playerMoney = 20;
  // 29 frames are just under 0.5 s at 60 frames a second; the thirtieth lets the start routine
  // resume.
  Frames(29);
  EXPECT_TRUE(menu->World1Panal->activeSelf());
  EXPECT_TRUE(menu->World2Panal->activeSelf());
  Frames(1);
  ExpectView(View::Map);
  EXPECT_EQ(menu->MoneyText->text(), "10450");  // not refreshed while the menu is open
}

TEST_F(LevelMenuTest, WorldOneAfterATenthThenWorldTwoReplacesItOneAndAHalfSecondsAfterItsPress) {
  LoadMenu();
  Advance(1.0);
  ASSERT_TRUE(Press("Canvas/MapPanal/World1Button"));
  // The 0.1 s wait is six frames, so after five the map must still be there.
  Frames(5);
  ExpectView(View::Map);
  Frames(1);
  ExpectView(View::World1);
  Frames(6);  // 0.2 s after the first press; the map is hidden, so by call
  menu->World2buttonPressed();
  // The 1.5 s are 90 frames from world 2's own press, so world 1 stays for 89 of them.
  Frames(89);
  ExpectView(View::World1);
  Frames(1);
  ExpectView(View::World2);
}

TEST_F(LevelMenuTest, WorldOneBeforeTheStartRoutineLeavesOnlyTheWorldBackButtonWhichLeadsToTheMap) {
  LoadMenu();
  Frames(12);  // 0.2 s after the start
  ASSERT_TRUE(Press("Canvas/MapPanal/World1Button"));
  Frames(6);
  ExpectView(View::World1);
  Frames(12);  // the 0.5 s mark
  // The start routine closes both worlds but does not bring back the map that world 1's button
  // hid, so no panel is left on.
  EXPECT_FALSE(menu->World1Panal->activeSelf());
  EXPECT_FALSE(menu->World2Panal->activeSelf());
  EXPECT_FALSE(menu->MapPanal->activeSelf());
  EXPECT_TRUE(menu->backButton2->activeSelf());
  ASSERT_TRUE(Press("Canvas/backButton2"));
  Advance(0.1);
  ExpectView(View::Map);
}

TEST_F(LevelMenuTest, WorldTwoPressedAtOnceStillEndsAfterTheStartRoutine) {
  LoadMenu();
  ASSERT_TRUE(Press("Canvas/MapPanal/World2Button"));
  // World 2's wait outlasts the start routine's 0.5 s, so its panel is opened after that routine
  // has closed it.
  Advance(1.5);
  ExpectView(View::World2);
}

TEST_F(LevelMenuTest, TheViewOfTheRoutineThatResumesLastStays) {
  LoadMenu();
  Advance(1.0);
  menu->World2buttonPressed();  // resumes at 1.5 s
  Frames(60);
  menu->World1buttonPressed();  // resumes 0.1 s later, still before world 2's
  Advance(0.1);
  ExpectView(View::World1);
  // 1.0, 0.1 and 0.4 s add up to world 2's 1.5 s.
  Advance(0.4);
  ExpectView(View::World2);
}

TEST_F(LevelMenuTest, WaitsStandStillAtTimeScaleZero) {
  LoadMenu();
  world().SetTimeScale(0.f);
  menu->World1buttonPressed();
  Frames(300);
  EXPECT_TRUE(menu->MapPanal->activeSelf());
  EXPECT_TRUE(menu->World2Panal->activeSelf());  // the start routine is held too
  world().SetTimeScale(1.f);
  Advance(0.5);
  // World 1 opened 0.1 s after time went on and the start routine closed it again at 0.5 s, which
  // leaves only backButton2 as a way out.
  EXPECT_FALSE(menu->World1Panal->activeSelf());
  EXPECT_TRUE(menu->backButton2->activeSelf());
}

TEST_F(LevelMenuTest, TheMapsBackButtonLoadsTheMainMenuATenthLater) {
  LoadMenu();
  ASSERT_TRUE(Press("Canvas/backButton1"));
  Frames(6);
  // The wait ends at the sixth frame, but the scene it asks for becomes active one frame later.
  EXPECT_EQ(engine().ActiveSceneName(), "LevelMenu");
  Frames(1);
  EXPECT_EQ(engine().ActiveSceneName(), "MainMenu");
}

TEST_F(LevelMenuTest, MissionsOpenInOrderAndShowTheirStars) {
  LoadMenu();
  EXPECT_TRUE(Mission(1)->IsOpen());
  EXPECT_FALSE(Mission(2)->IsOpen());
  EXPECT_FALSE(Find("Canvas/World1Panal/Mission2")->button()->interactable());
  EXPECT_TRUE(Find("Canvas/World1Panal/Mission2/Lock")->activeSelf());
  EXPECT_FALSE(Find("Canvas/World1Panal/Mission1/Lock")->activeSelf());

  levels().SetCompleted("Mission1", true);
  levels().SetLevelFlag("Mission1", "star_1", true);
  levels().SetLevelFlag("Mission1", "star_2", true);
  // Missions 2 to 49 stay uncompleted, so Mission51 opening shows that only the mission directly
  // before it counts.
  levels().SetCompleted("Mission50", true);
  // The menu is loaded again so that its buttons start from the new progress.
  LoadMenu();
  EXPECT_TRUE(Find("Canvas/World1Panal/Mission2")->button()->interactable());
  EXPECT_FALSE(Find("Canvas/World1Panal/Mission3")->button()->interactable());
  EXPECT_TRUE(Find("Canvas/World2Panal/Mission51")->button()->interactable());  // across the worlds
  EXPECT_TRUE(Find("Canvas/World1Panal/Mission1/Star1")->activeSelf());
  EXPECT_TRUE(Find("Canvas/World1Panal/Mission1/Star2")->activeSelf());
  EXPECT_FALSE(Find("Canvas/World1Panal/Mission1/Star3")->activeSelf());
  EXPECT_FALSE(Find("Canvas/World1Panal/Mission2/Star1")->activeSelf());
  // ASSERT ends the test at the first missing button, before the lines below would use a null
  // pointer.
  for (int n = 1; n <= 100; ++n) ASSERT_NE(Mission(n), nullptr) << n;
  EXPECT_EQ(Mission(100)->levelName, "Mission100");
  EXPECT_EQ(Mission(100)->previousLevel, "Mission99");
}

TEST_F(LevelMenuTest, AMissionButtonLoadsItsLevelAndALockedOneDoesNothing) {
  LoadMenu();
  Mission(3)->LoadMission();  // locked: even a direct call loads nothing
  Frames(1);
  EXPECT_EQ(engine().ActiveSceneName(), "LevelMenu");
  // Press reports false for a button that is not interactable.
  EXPECT_FALSE(Press("Canvas/World1Panal/Mission3"));
  ASSERT_TRUE(Press("Canvas/World1Panal/Mission1"));
  Frames(1);
  EXPECT_EQ(engine().ActiveSceneName(), "Mission1");
  EXPECT_EQ(levels().CurrentLevelName(), "Mission1");
}

}  // namespace
}  // namespace centurion::test
