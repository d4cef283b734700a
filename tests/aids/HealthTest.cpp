// The health pack button and the health bar of the mission HUD.

#include <string>

#include "game/aids/HealthButton_Script.h"
#include "game/aids/HealthSlider_script.h"
#include "game/state/Variables.h"
#include "platform/Fps.h"
#include "platform/Services.h"
#include "tests/aids/HealthTestScene.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

// These tests cover the pack button, which needs a player, and the health bar, which needs only a
// text label. The button tests set the pack count, load the HUD, bring the player to a chosen
// health and run a frame so that the button and label catch up. The bar tests write a text into
// the label and run a frame in the same way. Both read the outcome from the widgets and the saved
// values.
class HealthButtonTest : public GameFixture {
 protected:
  void LoadHud(const HudOptions& options = {}) { LoadJson("Mission1", HudScene(options)); }
  FpsPlayer* Player() { return Get<FpsPlayer>("Player"); }
  bool ButtonPressable() { return Find("Canvas/HUD/HealthButton")->button()->interactable(); }
  // The damage is the difference to the target: from 100 to 30 it applies 70. The target should
  // lie below the present health, which is why callers skip this for 100.
  void SetHealth(float health) { Player()->ApplyDamage(Player()->health() - health); }
};

struct InteractableCase {
  int packs;
  float health;
  bool pressable;
};

TEST_F(HealthButtonTest, PressableExactlyWithAPackAndHealthBelowFull) {
  const InteractableCase cases[] = {
      {0, 100.f, false}, {0, 20.f, false}, {1, 100.f, false}, {1, 99.5f, true}, {5, 1.f, true},
  };
  for (const InteractableCase& c : cases) {
    SCOPED_TRACE("packs " + std::to_string(c.packs) + ", health " + std::to_string(c.health));
    Variables::totalHealthPacks = c.packs;
    // The button starts in the opposite of the expected state, so the tick has to change it in
    // every case.
    LoadHud({.buttonInteractable = !c.pressable});
    if (c.health < 100.f) SetHealth(c.health);
    ASSERT_FLOAT_EQ(Player()->health(), c.health);
    Frames(1);
    EXPECT_EQ(ButtonPressable(), c.pressable);
    EXPECT_EQ(Find("Canvas/HUD/Packs")->label()->text(), std::to_string(c.packs));
  }
}

TEST_F(HealthButtonTest, BeforeTheFirstTickAPackIsEnoughEvenAtFullHealth) {
  Variables::totalHealthPacks = 1;
  LoadHud();
  // No frame has run yet: this state comes from the start of the component, which looks at the
  // pack count alone. The first tick then takes health into account and turns the button off.
  EXPECT_TRUE(ButtonPressable());
  Frames(1);
  EXPECT_FALSE(ButtonPressable());

  Variables::totalHealthPacks = 0;
  LoadHud({.buttonInteractable = true});
  EXPECT_FALSE(ButtonPressable());
}

TEST_F(HealthButtonTest, PackHealsToFullAndIsSavedAtOnce) {
  Variables::totalHealthPacks = 3;
  LoadHud();
  SetHealth(30.f);
  // The button is unpressable in the set-up and the tick brings it in line with the new health, so
  // a frame runs before the press.
  Frames(1);
  ASSERT_TRUE(Press("Canvas/HUD/HealthButton"));
  EXPECT_FLOAT_EQ(Player()->health(), 100.f);
  EXPECT_EQ(Variables::totalHealthPacks, 2);
  // No frame runs between the press and these checks, so the press itself must do the saving. The
  // health text is also immediate, whereas the pack label waits for the next tick.
  EXPECT_EQ(prefs().GetInt("totalHealthPacks"), 2);
  EXPECT_EQ(prefs().GetInt("savedVariable"), 1);
  EXPECT_EQ(Find("Canvas/HUD/HealthText")->label()->text(), "100");
  Frames(1);
  EXPECT_EQ(Find("Canvas/HUD/Packs")->label()->text(), "2");
  EXPECT_FALSE(ButtonPressable());
}

TEST_F(HealthButtonTest, PackIsSpentOnlyWhenItHeals) {
  struct Case {
    const char* what;
    int packs;
    float health;
  };
  // Health of 0.5 is above zero and still refused: below 1 the player counts as dying, and a pack
  // must not bring him back.
  const Case cases[] = {
      {"no pack left", 0, 30.f},
      {"dead player", 2, 0.f},
      {"dying player below 1", 2, 0.5f},
      {"full health", 2, 100.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs().DeleteAll();
    Variables::totalHealthPacks = c.packs;
    LoadHud();
    if (c.health < 100.f) SetHealth(c.health);
    // The handler is called directly to test its own checks, apart from whether the button can be
    // pressed.
    Get<HealthButton_Script>("HudLogic")->addhealth();
    EXPECT_EQ(Variables::totalHealthPacks, c.packs);
    EXPECT_FLOAT_EQ(Player()->health(), c.health);
    EXPECT_FALSE(prefs().HasKey("totalHealthPacks"));
  }
}

TEST_F(HealthButtonTest, PackIsNotSpentWithoutAPlayer) {
  Variables::totalHealthPacks = 2;
  LoadHud({.playerActive = false});
  // Loading already logs the same error, so the log is emptied first; the line found below must
  // then come from addhealth.
  Log();
  Get<HealthButton_Script>("HudLogic")->addhealth();
  EXPECT_EQ(Variables::totalHealthPacks, 2);
  EXPECT_FALSE(prefs().HasKey("totalHealthPacks"));
  EXPECT_TRUE(Logged(LogLevel::Error, "HealthButton_Script: no player found through the main camera"));
}

TEST_F(HealthButtonTest, WithoutAPlayerNothingChangesUntilATickFindsOne) {
  Variables::totalHealthPacks = 3;
  LoadHud({.playerActive = false});
  EXPECT_TRUE(Logged(LogLevel::Error, "HealthButton_Script: no player found through the main camera"));
  // The button keeps its unpressable set-up and the label its "-", although three packs are
  // stored: without a player a tick updates neither.
  Frames(2);
  EXPECT_FALSE(ButtonPressable());
  EXPECT_EQ(Find("Canvas/HUD/Packs")->label()->text(), "-");

  Find("Player")->SetActive(true);  // the spawn point creates the player
  SetHealth(50.f);
  Frames(1);
  EXPECT_TRUE(ButtonPressable());
  EXPECT_EQ(Find("Canvas/HUD/Packs")->label()->text(), "3");
}

// The bar is tested without a player, since its only input is the label text. The slider starts
// with a maximum of 1 and the fill is blue, so a maximum of 100 and a red or white fill must come
// from the component.
class HealthBarTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    LoadJson("Mission1", R"({"objects": [
      {"name": "Text", "label": {"text": "100"}},
      {"name": "Bar", "slider": {"min": 0, "max": 1, "value": 0}},
      {"name": "Fill", "image": {"color": [0, 0, 1, 1]}},
      {"name": "Logic", "components": [{"class": "HealthSlider_script", "fields": {
          "Healthtext": "Text", "healthSlider": "Bar", "sliderImage": "Fill"}}]}]})");
  }
  void ShowHealth(const std::string& text) {
    Find("Text")->label()->SetText(text);
    Frames(1);
  }
  Slider* Bar() { return Find("Bar")->slider(); }
  Color Colour() { return Find("Fill")->image()->color(); }
  HealthSlider_script* Script() { return Get<HealthSlider_script>("Logic"); }
};

TEST_F(HealthBarTest, MirrorsTheHealthTextOnAHundredScale) {
  EXPECT_EQ(Bar()->maxValue(), 100.f);
  ShowHealth("73");
  EXPECT_EQ(Bar()->value(), 73.f);
  EXPECT_EQ(Script()->remaininghealth, 73);
  EXPECT_EQ(Colour(), Color::White());
}

TEST_F(HealthBarTest, TurnsRedAtThirtyAndWhiteAboveIt) {
  // The limit belongs to the red range: 30 is red and 31 is white.
  ShowHealth("30");
  EXPECT_EQ(Colour(), Color::Red());
  EXPECT_EQ(Bar()->value(), 30.f);
  ShowHealth("31");
  EXPECT_EQ(Colour(), Color::White());
  ShowHealth("0");
  EXPECT_EQ(Colour(), Color::Red());
}

TEST_F(HealthBarTest, TextThatIsNoWholeNumberLeavesTheBarAsItWas) {
  ShowHealth("25");
  Log();
  // The texts are letters, nothing at all, a fraction, and a number too large for a 32-bit int.
  // Each is refused whole, so "12.5" does not become 12. The 25 set before makes the unchanged
  // value and the red fill visible.
  for (const char* text : {"abc", "", "12.5", "99999999999"}) {
    SCOPED_TRACE(text);
    ShowHealth(text);
    EXPECT_TRUE(Logged(LogLevel::Error, std::string("HealthSlider_script: the health text \"") + text +
                                            "\" is not a whole number"));
    Log();
    EXPECT_EQ(Bar()->value(), 25.f);
    EXPECT_EQ(Script()->remaininghealth, 25);
    EXPECT_EQ(Colour(), Color::Red());
  }
  // Blanks around the number are accepted, and the bar recovers from the bad texts: 64 is above
  // 30, so the fill turns white.
  ShowHealth(" 64 ");
  EXPECT_EQ(Script()->remaininghealth, 64);
  EXPECT_EQ(Colour(), Color::White());
}

}  // namespace
}  // namespace centurion::test
