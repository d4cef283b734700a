// What the front end says of the player's standing: each world's progress and lock on
// the map and the world buttons, and the first run's welcome, which follows what the
// player holds as they shop.

#include <string>

#include "game/frontend/WelcomeLine.h"
#include "game/frontend/WorldProgress.h"
#include "game/state/Variables.h"
#include "platform/Services.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

class ProgressAndWelcomeTest : public GameFixture {
 protected:
  void Win(int mission, int stars) {
    const std::string name = "Mission" + std::to_string(mission);
    levels().SetCompleted(name, true);
    for (int s = 1; s <= stars; ++s) levels().SetLevelFlag(name, "star_" + std::to_string(s), true);
  }
  std::string Text(const std::string& path) { return Find(path)->label()->text(); }
};

TEST_F(ProgressAndWelcomeTest, EachWorldSaysWhatIsWonAndWhatOpensIt) {
  Win(1, 3);
  Win(2, 1);
  Win(60, 2);  // a mission won by other means counts for its world alone
  struct Screen {
    const char* scene;
    std::string map;
    const char* opens;  // the button that shows the map, if the scene does not start on it
  };
  for (const Screen& s : {Screen{"LevelMenu", "Canvas/MapPanal/", nullptr},
                          Screen{"MainMenu", "Canvas/SubmainPanal/MapPanal/", "Canvas/mainMenu/MapButton"}}) {
    SCOPED_TRACE(s.scene);
    Load(s.scene);
    if (s.opens) {
      ASSERT_TRUE(Press(s.opens));
      Advance(0.2);
    }
    EXPECT_EQ(Text(s.map + "World1Button/Progress"), "2/50 won \u00b7 4/150 stars");
    EXPECT_EQ(Text(s.map + "World2Button/Progress"), "Win mission 50 to open");
    EXPECT_TRUE(Find(s.map + "World2Button/Lock")->activeSelf());
    EXPECT_FALSE(Find(s.map + "World1Button/Lock")->activeSelf());
  }
  // Winning mission 50 opens world 2, which the next look at the map shows.
  Win(50, 0);
  Load("LevelMenu");
  EXPECT_EQ(Text("Canvas/MapPanal/World2Button/Progress"), "1/50 won \u00b7 2/150 stars");
  EXPECT_FALSE(Find("Canvas/MapPanal/World2Button/Lock")->activeSelf());
  auto* world2 = Get<WorldProgress>("Canvas/MapPanal/World2Button");
  ASSERT_NE(world2, nullptr);
  EXPECT_TRUE(world2->IsOpen());
  EXPECT_EQ(world2->MissionsWon(), 1);
}

TEST_F(ProgressAndWelcomeTest, TheWelcomeFollowsTheMoneyAsThePlayerShops) {
  Load("MainMenu");  // a first run: the welcome shows with the starting kit
  Frames(1);
  ASSERT_TRUE(Find("Canvas/mainMenu/firstTimetext")->activeSelf());
  EXPECT_EQ(Text("Canvas/mainMenu/firstTimetext"),
            "Welcome, soldier! 10000 coins, 3 health packs and 3 grenades are yours.");
  Variables::playerMoney = 7500;
  Variables::totalGernades = 4;
  Frames(1);
  EXPECT_EQ(Text("Canvas/mainMenu/firstTimetext"),
            "Welcome, soldier! 7500 coins, 3 health packs and 4 grenades are yours.");
}

// The welcome is filled in again only when something it shows changed; whatever changed
// between two frames, the label then reads as if it were written every frame.
TEST_F(ProgressAndWelcomeTest, TheWelcomeIsTrueAfterEveryKindOfChange) {
  const std::string path = "Canvas/mainMenu/firstTimetext";
  Load("MainMenu");  // a first run: the welcome shows
  Frames(1);
  auto* welcome = Get<WelcomeLine>(path);
  ASSERT_NE(welcome, nullptr);
  ASSERT_TRUE(Find(path)->activeSelf());
  struct Change {
    const char* what;
    void (*make)(WelcomeLine&);
    const char* shown;
  };
  const Change changes[] = {
      {"the designer's words", [](WelcomeLine& w) { w.words = "{packs} packs, {money} coins"; },
       "3 packs, 10000 coins"},
      {"a holding", [](WelcomeLine&) { Variables::totalHealthPacks = 5; }, "5 packs, 10000 coins"},
      {"another writer of the label", [](WelcomeLine& w) { w.text->SetText("stale"); },
       "5 packs, 10000 coins"},
      {"nothing", [](WelcomeLine&) {}, "5 packs, 10000 coins"},
      {"other words with another mark", [](WelcomeLine& w) { w.words = "{grenades} grenades"; },
       "3 grenades"},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.make(*welcome);
    Frames(1);
    EXPECT_EQ(Text(path), c.shown);
  }
}

}  // namespace
}  // namespace centurion::test
