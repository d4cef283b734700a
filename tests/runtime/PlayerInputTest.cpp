// The one rule behind every press and widget change made on a player's behalf.

#include <gtest/gtest.h>

#include <string>

#include "game/state/Variables.h"
#include "runtime/PlayerInput.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

// BuyGun1.AddMoney adds 10000: a press that ran shows in the money.
constexpr const char* kScene = R"({"objects": [
  {"name": "Shop", "components": [{"class": "BuyGun1"}], "children": [
    {"name": "Open", "button": {"onClick": ["BuyGun1.AddMoney"]}},
    {"name": "Greyed", "button": {"interactable": false, "onClick": ["BuyGun1.AddMoney"]}},
    {"name": "Closed", "active": false, "children": [
      {"name": "Inside", "button": {"onClick": ["BuyGun1.AddMoney"]}}]},
    {"name": "Label", "label": {"text": "no button"}}]}]})";

class PlayerInputTest : public GameFixture {};

TEST_F(PlayerInputTest, OnlyAnActiveInteractableButtonTakesAPress) {
  LoadJson("Shop", kScene);
  struct Case {
    const char* path;
    const char* why;  // nullptr: the press runs
  };
  const Case cases[] = {
      {"Shop/Open", nullptr},
      {"Shop/Greyed", "not interactable"},
      {"Shop/Closed/Inside", "not active in the hierarchy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto* object = static_cast<rt::Object*>(Find(c.path));
    ASSERT_NE(object, nullptr);
    const char* why = rt::WhyPlayerCannotUse(*object, *object->buttonImpl());
    EXPECT_EQ(why ? std::string(why) : "", c.why ? std::string(c.why) : "");
    Variables::playerMoney = 0;
    EXPECT_EQ(rt::PressAsPlayer(*object), c.why == nullptr);
    EXPECT_EQ(Variables::playerMoney, c.why ? 0 : 10000);
  }
  auto* label = static_cast<rt::Object*>(Find("Shop/Label"));
  EXPECT_FALSE(rt::PlayerCanPress(*label));
  EXPECT_FALSE(rt::PressAsPlayer(*label));

  // Opening the parent is enough to make the inside button reachable.
  Find("Shop/Closed")->SetActive(true);
  EXPECT_TRUE(Press("Shop/Closed/Inside"));
  EXPECT_EQ(Variables::playerMoney, 10000);
}

// Whatever a widget is, one rule says whether a player can use it, and an object with
// two widgets is used (as it is drawn) through the first: its button.
TEST_F(PlayerInputTest, EveryKindOfWidgetTakesInputByTheSameRule) {
  LoadJson("Panel", R"({"objects": [{"name": "Panel", "children": [
    {"name": "Volume", "slider": {"min": 0, "max": 1, "value": 0.5}},
    {"name": "Health", "slider": {"min": 0, "max": 100, "value": 50, "interactable": false}},
    {"name": "Sound", "toggle": {"isOn": true}},
    {"name": "Quality", "dropdown": {"options": ["Low", "High"], "interactable": false}},
    {"name": "Closed", "active": false, "children": [{"name": "Music", "toggle": {"isOn": true}}]},
    {"name": "Greyed", "button": {"interactable": false}, "toggle": {"isOn": true}},
    {"name": "Words", "label": {"text": "no widget"}}]}]})");
  struct Case {
    const char* path;
    rt::PlayerWidget widget;
    bool usable;
  };
  const Case cases[] = {
      {"Panel/Volume", rt::PlayerWidget::Slider, true},
      {"Panel/Health", rt::PlayerWidget::Slider, false},
      {"Panel/Sound", rt::PlayerWidget::Toggle, true},
      {"Panel/Quality", rt::PlayerWidget::Dropdown, false},
      {"Panel/Closed/Music", rt::PlayerWidget::Toggle, false},
      {"Panel/Greyed", rt::PlayerWidget::Button, false},
      {"Panel/Words", rt::PlayerWidget::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto* object = static_cast<rt::Object*>(Find(c.path));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(rt::PlayerWidgetOf(*object), c.widget);
    EXPECT_EQ(rt::PlayerCanUseWidget(*object), c.usable);
  }
}

}  // namespace
}  // namespace centurion::test
