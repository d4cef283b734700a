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

}  // namespace
}  // namespace centurion::test
