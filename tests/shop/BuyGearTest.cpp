// Gear shop items: the one-time gear item 1 and the repeatable grenades and health packs.

#include <cstdint>
#include <limits>
#include <string>

#include "game/shop/BuyGear1.h"
#include "game/shop/BuyGear2.h"
#include "game/shop/BuyGear3.h"
#include "game/state/Variables.h"
#include "platform/Services.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

// These tests load small shop scenes and follow a purchase from the buy button to the money, the
// counts, the stored keys and the display. Money and counts live in the static Variables, so a
// test sets them before it acts, usually before LoadJson. A frame must then pass before the
// buttons and count labels reflect them. Where a button is unpressable, buyGear is called directly
// to reach the item's own checks.
constexpr const char* kGearOneScene = R"({"objects": [{"name": "Shop", "children": [
  {"name": "Gear1", "components": [{"class": "BuyGear1", "fields": {
      "WeaponPrice": 1500, "BuyButton": "Shop/Gear1/Buy", "EquipText": "Shop/Gear1/Equiped",
      "priceText": "Shop/Gear1/Price/Text", "priceTextDisplay": "Shop/Gear1/Price", "LockPanal": "Shop/Gear1/Lock"}}],
   "children": [
      {"name": "Buy", "button": {"interactable": false, "onClick": ["BuyGear1.buyGear"]}},
      {"name": "Equiped", "active": false},
      {"name": "Price", "children": [{"name": "Text", "label": {"text": ""}}]},
      {"name": "Lock"}]}]}]})";

// Grenades and health packs side by side, with one not-enough-money panel.
constexpr const char* kConsumablesScene = R"({"objects": [{"name": "Shop", "children": [
  {"name": "NotEnoughCash", "active": false},
  {"name": "Gear2", "components": [{"class": "BuyGear2", "fields": {
      "WeaponPrice": 300, "BuyButton": "Shop/Gear2/Buy", "EquipText": "Shop/Gear2/Equiped",
      "priceText": "Shop/Gear2/Price", "TotalBoughtText": "Shop/Gear2/Count",
      "NotEnoghcashPanal": "Shop/NotEnoughCash"}}],
   "children": [
      {"name": "Buy", "button": {"interactable": false, "onClick": ["BuyGear2.buyGear"]}},
      {"name": "Equiped", "active": false},
      {"name": "Price", "label": {"text": ""}},
      {"name": "Count", "label": {"text": ""}}]},
  {"name": "Gear3", "components": [{"class": "BuyGear3", "fields": {
      "WeaponPrice": 250, "BuyButton": "Shop/Gear3/Buy", "EquipText": "Shop/Gear3/Equiped",
      "priceText": "Shop/Gear3/Price", "TotalBoughtText": "Shop/Gear3/Count",
      "NotEnoghcashPanal": "Shop/NotEnoughCash"}}],
   "children": [
      {"name": "Buy", "button": {"interactable": false, "onClick": ["BuyGear3.buyGear"]}},
      {"name": "Equiped", "active": false},
      {"name": "Price", "label": {"text": ""}},
      {"name": "Count", "label": {"text": ""}}]}]}]})";

class BuyGearTest : public GameFixture {
 protected:
  // The path is used without a check in these helpers, so it must name an object in the loaded
  // scene, and for Pressable and Text one with that widget.
  bool Active(const std::string& path) { return Find(path)->activeSelf(); }
  bool Pressable(const std::string& path) { return Find(path)->button()->interactable(); }
  const std::string& Text(const std::string& path) { return Find(path)->label()->text(); }
  // Owned and for sale are each a full set of four states, so neither is the opposite of the
  // other. A half-switched display fails both.
  bool GearOneOwned() {
    return !Active("Shop/Gear1/Buy") && Active("Shop/Gear1/Equiped") && !Active("Shop/Gear1/Price") &&
           !Active("Shop/Gear1/Lock");
  }
  bool GearOneForSale() {
    return Active("Shop/Gear1/Buy") && !Active("Shop/Gear1/Equiped") && Active("Shop/Gear1/Price") &&
           Active("Shop/Gear1/Lock");
  }
};

TEST_F(BuyGearTest, GearOneButtonFollowsTheMoneyBothWays) {
  Variables::playerMoney = 1499;
  LoadJson("MainMenu", kGearOneScene);
  // The scene sets the button up as unpressable, so it takes a tick before its state says anything
  // about the money.
  Frames(1);
  EXPECT_EQ(Text("Shop/Gear1/Price/Text"), "Price: 1500");
  EXPECT_FALSE(Pressable("Shop/Gear1/Buy"));
  Variables::playerMoney = 1500;  // a rewarded video, say
  Frames(1);
  EXPECT_TRUE(Pressable("Shop/Gear1/Buy"));
  // Gear 1 compares money and price again on later ticks, so the button closes when the money
  // falls below 1500.
  Variables::playerMoney = 10;
  Frames(1);
  EXPECT_FALSE(Pressable("Shop/Gear1/Buy"));
}

TEST_F(BuyGearTest, GearOnePurchaseAtExactlyThePrice) {
  Variables::playerMoney = 1500;
  LoadJson("MainMenu", kGearOneScene);
  Frames(1);
  ASSERT_TRUE(Press("Shop/Gear1/Buy"));
  EXPECT_EQ(Variables::playerMoney, 0);
  EXPECT_EQ(prefs().GetInt("IsGearSold1"), 1);
  EXPECT_EQ(prefs().GetInt("savedVariable"), 1);
  // The default of -1 tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(prefs().GetInt("playerMoney", -1), 0);
  Frames(1);
  EXPECT_FALSE(Pressable("Shop/Gear1/Buy"));  // the flag is 1 from the press on
  EXPECT_TRUE(GearOneForSale());
  // With the frame above this makes six, or 0.1 s at 60 frames a second. The display changes only
  // after that wait, although the money and the flag changed in the press itself.
  Frames(5);
  EXPECT_TRUE(GearOneOwned());
  EXPECT_EQ(Get<BuyGear1>("Shop/Gear1")->IsGearSold, 1);
}

TEST_F(BuyGearTest, GearOneRefusesAPurchaseItCannotPayFor) {
  Variables::playerMoney = 1499;
  LoadJson("MainMenu", kGearOneScene);
  // The direct call bypasses the unpressable button, so it is buyGear itself that has to refuse
  // 1499 against a price of 1500.
  Get<BuyGear1>("Shop/Gear1")->buyGear();
  EXPECT_EQ(Variables::playerMoney, 1499);
  EXPECT_FALSE(prefs().HasKey("IsGearSold1"));
  EXPECT_FALSE(prefs().HasKey("playerMoney"));
  // Ten frames outlast the six-frame wait, so a display change started by a refused purchase would
  // be visible by now.
  Frames(10);
  EXPECT_TRUE(GearOneForSale());
}

TEST_F(BuyGearTest, GearOneIsChargedOnceWithinAFrame) {
  Variables::playerMoney = 1500;
  LoadJson("MainMenu", kGearOneScene);
  Frames(1);
  ASSERT_TRUE(Press("Shop/Gear1/Buy"));
  ASSERT_TRUE(Press("Shop/Gear1/Buy"));  // the tick has not yet made it unpressable
  // A second charge would have left -1500. Press succeeds both times because the button has not
  // been updated yet, so the refusal comes from buyGear.
  EXPECT_EQ(Variables::playerMoney, 0);
  EXPECT_EQ(prefs().GetInt("playerMoney"), 0);
}

TEST_F(BuyGearTest, GearOneAlreadyOwnedIsNotSoldAgain) {
  // The flag has to be stored before the scene loads, because the item reads it at start to choose
  // its display.
  prefs().SetInt("IsGearSold1", 1);
  Variables::playerMoney = 5000;
  LoadJson("MainMenu", kGearOneScene);
  EXPECT_TRUE(GearOneOwned());  // at start, no wait
  Get<BuyGear1>("Shop/Gear1")->buyGear();
  EXPECT_EQ(Variables::playerMoney, 5000);
  // A refused purchase writes nothing, so the money key stays absent.
  EXPECT_FALSE(prefs().HasKey("playerMoney"));
}

TEST_F(BuyGearTest, GrenadesAreBoughtUntilTheMoneyRunsOut) {
  Variables::playerMoney = 1000;
  Variables::totalGernades = 0;
  LoadJson("MainMenu", kConsumablesScene);
  // Checked before any frame has run: the price labels are filled in while the scene starts.
  EXPECT_EQ(Text("Shop/Gear2/Price"), "Price: 300");
  EXPECT_EQ(Text("Shop/Gear3/Price"), "Price: 250");
  Frames(1);
  EXPECT_EQ(Text("Shop/Gear2/Count"), "Grenade = 0");
  // The money goes 1000, 700, 400, 100. All three presses fall in one frame, so unlike gear 1 an
  // earlier purchase does not block the next.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press("Shop/Gear2/Buy"));
  EXPECT_EQ(Variables::totalGernades, 3);
  EXPECT_EQ(Variables::playerMoney, 100);
  EXPECT_EQ(prefs().GetInt("totalGernades"), 3);
  // The flag only says that something was bought; it stays 1 after three purchases, and the number
  // is kept in totalGernades.
  EXPECT_EQ(prefs().GetInt("IsGearSold2"), 1);
  // The marker appears in the press itself, without the wait that gear 1 has.
  EXPECT_TRUE(Active("Shop/Gear2/Equiped"));
  EXPECT_FALSE(Active("Shop/NotEnoughCash"));
  Frames(1);
  EXPECT_EQ(Text("Shop/Gear2/Count"), "Grenade = 3");

  // 100 does not cover 300, yet the button can still be pressed. The press opens the panel and
  // takes nothing.
  ASSERT_TRUE(Press("Shop/Gear2/Buy"));  // never made unpressable again
  EXPECT_TRUE(Active("Shop/NotEnoughCash"));
  EXPECT_EQ(Variables::totalGernades, 3);
  EXPECT_EQ(Variables::playerMoney, 100);
  EXPECT_EQ(prefs().GetInt("totalGernades"), 3);
}

TEST_F(BuyGearTest, HealthPackAtExactlyThePriceLeavesZero) {
  Variables::playerMoney = 250;
  Variables::totalHealthPacks = 2;
  LoadJson("MainMenu", kConsumablesScene);
  Frames(1);
  EXPECT_EQ(Text("Shop/Gear3/Count"), "Health Packs = 2");
  // Both items read the same money but compare it with their own price: 250 is enough for a health
  // pack and too little for a grenade.
  EXPECT_FALSE(Pressable("Shop/Gear2/Buy"));  // grenades cost 300
  ASSERT_TRUE(Press("Shop/Gear3/Buy"));
  EXPECT_EQ(Variables::playerMoney, 0);
  EXPECT_EQ(Variables::totalHealthPacks, 3);
  EXPECT_EQ(prefs().GetInt("IsGearSold3"), 1);
  EXPECT_EQ(prefs().GetInt("totalHealthPacks"), 3);
  // Each item switches its own marker, even though the two share one panel.
  EXPECT_FALSE(Active("Shop/Gear2/Equiped"));
  EXPECT_TRUE(Active("Shop/Gear3/Equiped"));
  Frames(1);
  EXPECT_EQ(Text("Shop/Gear3/Count"), "Health Packs = 3");
}

TEST_F(BuyGearTest, PriceOneAboveTheMoneyOpensThePanelAndChangesNothing) {
  Variables::playerMoney = 249;
  Variables::totalHealthPacks = 0;
  LoadJson("MainMenu", kConsumablesScene);
  Frames(1);
  EXPECT_FALSE(Pressable("Shop/Gear3/Buy"));
  // The button is unpressable at 249, so the panel can be reached only by calling the item
  // directly.
  Get<BuyGear3>("Shop/Gear3")->buyGear();
  EXPECT_TRUE(Active("Shop/NotEnoughCash"));
  EXPECT_EQ(Variables::playerMoney, 249);
  EXPECT_EQ(Variables::totalHealthPacks, 0);
  EXPECT_FALSE(prefs().HasKey("IsGearSold3"));
  EXPECT_FALSE(Active("Shop/Gear3/Equiped"));
}

TEST_F(BuyGearTest, CountLabelsFollowChangesMadeElsewhereWithinAFrame) {
  LoadJson("MainMenu", kConsumablesScene);
  Frames(1);
  Variables::totalGernades = 7;
  // A negative count is shown as it is; the label does not clamp it to 0.
  Variables::totalHealthPacks = -1;
  Frames(1);
  EXPECT_EQ(Text("Shop/Gear2/Count"), "Grenade = 7");
  EXPECT_EQ(Text("Shop/Gear3/Count"), "Health Packs = -1");
}

TEST_F(BuyGearTest, BoughtFlagStaysWhenTheGrenadesAreUsedUp) {
  Variables::playerMoney = 300;
  LoadJson("MainMenu", kConsumablesScene);
  Frames(1);
  ASSERT_TRUE(Press("Shop/Gear2/Buy"));
  // Spending the grenades must not undo the record of the purchase. The count and the flag are
  // separate values.
  Variables::totalGernades = 0;
  Frames(2);
  EXPECT_EQ(prefs().GetInt("IsGearSold2"), 1);
  EXPECT_EQ(Get<BuyGear2>("Shop/Gear2")->IsGearSold, 1);
  // A new scene start shows the bought marker as set up.
  LoadJson("MainMenu", kConsumablesScene);
  // IsGearSold2 is still 1 in the store here, so a consumable does not restore its marker from the
  // flag at start, whereas gear 1 does show its owned display.
  EXPECT_FALSE(Active("Shop/Gear2/Equiped"));
}

TEST_F(BuyGearTest, MoneySaturatesAndAFullCountIsNotForSale) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int32_t money, count;
    std::int32_t moneyAfter, countAfter;
    bool sold;
  };
  // The first row has room for one more grenade and pays 300 from the largest 32-bit value,
  // leaving 2147483347. In the other two the count is at its limit, so the purchase is refused
  // even though the money would cover it.
  const Case cases[] = {
      {kMax, kMax - 1, kMax - 300, kMax, true},
      {kMax, kMax, kMax, kMax, false},  // the count cannot grow: nothing is taken
      {300, kMax, 300, kMax, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("money " + std::to_string(c.money) + " count " + std::to_string(c.count));
    // The first row stores IsGearSold2. Without this clearing, the next rows would find the key
    // and fail their check that nothing was sold.
    prefs().DeleteAll();
    Variables::playerMoney = c.money;
    Variables::totalGernades = c.count;
    LoadJson("MainMenu", kConsumablesScene);
    Frames(1);
    EXPECT_EQ(Pressable("Shop/Gear2/Buy"), c.sold);
    // Called directly because the button is unpressable in the rows that sell nothing.
    Get<BuyGear2>("Shop/Gear2")->buyGear();
    EXPECT_EQ(Variables::totalGernades, c.countAfter);
    EXPECT_EQ(Variables::playerMoney, c.moneyAfter);
    EXPECT_EQ(prefs().HasKey("IsGearSold2"), c.sold);
    EXPECT_EQ(Active("Shop/Gear2/Equiped"), c.sold);
    // The panel stays closed in each row because money is not what is lacking: even 300 equals the
    // price.
    EXPECT_FALSE(Active("Shop/NotEnoughCash"));
  }
}

}  // namespace
}  // namespace centurion::test
