// Gun shop items: the for-sale and owned displays, purchases, gun 4, the test
// operations of gun 1, the not-enough-money panel (which says what is missing) and the
// view switcher.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/shop/BuyGun1.h"
#include "game/shop/BuyGun2.h"
#include "game/shop/BuyGun3.h"
#include "game/shop/BuyGun4.h"
#include "game/shop/WeaponsMenu.h"
#include "game/state/Variables.h"
#include "platform/Services.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

// One gun item under Shop/<name>, set up for sale: buy button unpressable, owned
// marker hidden, price display and lock overlay shown.
std::string GunItem(const std::string& name, const std::string& cls, std::int32_t price) {
  // The full path prefixes every reference of the item, its own button binding included, as in
  // Shop/Gun1:BuyGun1.buyGun. Several guns in one scene therefore never press each other.
  const std::string item = "Shop/" + name;
  // BuyGun4 has no such field, and scene data that names an unknown field is refused, so the entry
  // has to be left out for it.
  const bool hasPanel = cls != "BuyGun4";
  return R"({"name": ")" + name + R"(", "components": [{"class": ")" + cls + R"(", "fields": {
      "WeaponPrice": )" +
         std::to_string(price) + R"(, "BuyButton": ")" + item + R"(/Buy",
      "EquipText": ")" +
         item + R"(/Equiped", "priceText": ")" + item + R"(/Price/Text",
      "priceTextDisplay": ")" +
         item + R"(/Price", "LockPanal": ")" + item + R"(/Lock")" +
         (hasPanel ? R"(, "NotEnoghcashPanal": "Shop/NotEnoughCash")" : "") + R"(}}],
    "children": [
      {"name": "Buy", "button": {"interactable": false, "onClick": [")" +
         item + ":" + cls + R"(.buyGun"]}},
      {"name": "Equiped", "active": false},
      {"name": "Price", "children": [{"name": "Text", "label": {"text": ""}}]},
      {"name": "Lock"}]})";
}

// Builds the whole shop around the given items. The cash panel is there even for a scene with gun
// 4 alone, so CashPanelOpen has an object to look at in each test.
std::string ShopScene(const std::vector<std::string>& items) {
  std::string json = R"({"objects": [{"name": "Shop", "children": [
    {"name": "NotEnoughCash", "active": false, "components": [
       {"class": "NotEnoughCash", "fields": {"notEnoughCashPanal": "Shop/NotEnoughCash",
                                              "shortfallText": "Shop/NotEnoughCash/Message"}}],
     "children": [{"name": "Message", "label": {"text": "Not enough money"}},
                  {"name": "Close", "button": {"onClick": ["NotEnoughCash.closePanal"]}}]})";
  // The panel is already in the list, so each item brings its comma in front; with no items the
  // JSON is still valid.
  for (const std::string& item : items) json += ",\n" + item;
  return json + "]}]}";
}

class BuyGunTest : public GameFixture {
 protected:
  void LoadShop(const std::vector<std::string>& items) { LoadJson("MainMenu", ShopScene(items)); }

  // Reads the object's own switch, not whether its parents are active too.
  bool Active(const std::string& path) { return Find(path)->activeSelf(); }
  // Reads only the interactable flag. A hidden button can still answer true here, whereas Press
  // also needs the object to be active.
  bool Pressable(const std::string& item) { return Find("Shop/" + item + "/Buy")->button()->interactable(); }
  // Tests all four parts, as ShowsForSale does with the opposite values. A half-switched display
  // satisfies neither, so a false from one does not imply a true from the other.
  bool ShowsOwned(const std::string& item) {
    const std::string p = "Shop/" + item;
    return !Active(p + "/Buy") && Active(p + "/Equiped") && !Active(p + "/Price") && !Active(p + "/Lock");
  }
  bool ShowsForSale(const std::string& item) {
    const std::string p = "Shop/" + item;
    return Active(p + "/Buy") && !Active(p + "/Equiped") && Active(p + "/Price") && Active(p + "/Lock");
  }
  bool CashPanelOpen() { return Active("Shop/NotEnoughCash"); }
};

TEST_F(BuyGunTest, FreshDeviceShowsGunsForSaleAndGunFourOwned) {
  LoadShop({GunItem("Gun1", "BuyGun1", 500), GunItem("Gun3", "BuyGun3", 2500), GunItem("Gun4", "BuyGun4", 0),
            GunItem("Gun6", "BuyGun6", 9000)});
  EXPECT_TRUE(ShowsForSale("Gun1"));
  EXPECT_TRUE(ShowsForSale("Gun3"));
  EXPECT_TRUE(ShowsForSale("Gun6"));
  EXPECT_TRUE(ShowsOwned("Gun4"));
  // Loading alone wrote this flag, with no purchase made; gun 1, not owned, must leave its key
  // unwritten.
  EXPECT_EQ(prefs().GetInt("IsGunSold4"), 1);
  EXPECT_FALSE(prefs().HasKey("IsGunSold1"));
  // The scene sets this label up empty, so the text comes from the item and its WeaponPrice.
  EXPECT_EQ(Find("Shop/Gun3/Price/Text")->label()->text(), "Price: 2500");
  EXPECT_EQ(Get<BuyGun4>("Shop/Gun4")->IsGunSold, 1);
}

TEST_F(BuyGunTest, GunFourIsOwnedEvenAfterTheStoreIsClearedAndCannotBeBought) {
  // More than the price of 100, so the refusal below cannot be put down to a lack of money.
  Variables::playerMoney = 5000;
  LoadShop({GunItem("Gun4", "BuyGun4", 100)});
  // Removes the flag that loading wrote, so the press has to be refused without help from the
  // store.
  prefs().DeleteAll();
  Get<BuyGun4>("Shop/Gun4")->buyGun();
  Frames(10);
  EXPECT_EQ(Variables::playerMoney, 5000);
  EXPECT_FALSE(prefs().HasKey("playerMoney"));  // nothing was saved
  EXPECT_FALSE(CashPanelOpen());
  LoadShop({GunItem("Gun4", "BuyGun4", 100)});
  EXPECT_EQ(prefs().GetInt("IsGunSold4"), 1);
  EXPECT_TRUE(ShowsOwned("Gun4"));
}

TEST_F(BuyGunTest, MoneyEqualToThePriceBuysTheGunAndTheOwnedDisplayFollowsAfterATenthOfASecond) {
  Variables::playerMoney = 800;
  LoadShop({GunItem("Gun2", "BuyGun2", 800)});
  EXPECT_FALSE(Pressable("Gun2"));  // as set up, until the first tick
  // The first tick finds 800 against a price of 800 and turns the button on; Press would fail
  // before it.
  Frames(1);
  ASSERT_TRUE(Press("Shop/Gun2/Buy"));
  // Money, flag and save land in the press itself.
  EXPECT_EQ(Variables::playerMoney, 0);
  EXPECT_EQ(prefs().GetInt("IsGunSold2"), 1);
  EXPECT_EQ(prefs().GetInt("savedVariable"), 1);
  EXPECT_TRUE(prefs().HasKey("playerMoney"));
  // The default of -1 tells a stored 0 from a missing key, since 800 - 800 leaves exactly 0.
  EXPECT_EQ(prefs().GetInt("playerMoney", -1), 0);
  EXPECT_FALSE(CashPanelOpen());

  // The wait ends on the sixth frame after the press: five frames still show the gun for sale, one
  // more shows it owned.
  Frames(5);
  EXPECT_TRUE(ShowsForSale("Gun2"));
  Frames(1);
  EXPECT_TRUE(ShowsOwned("Gun2"));
  EXPECT_EQ(Get<BuyGun2>("Shop/Gun2")->IsGunSold, 1);
}

TEST_F(BuyGunTest, MoneyOneBelowThePriceOpensTheCashPanelAndChangesNothing) {
  Variables::playerMoney = 799;
  LoadShop({GunItem("Gun2", "BuyGun2", 800)});
  Frames(1);
  EXPECT_FALSE(Pressable("Gun2"));
  // Calls the operation directly, because Press would be turned away by the greyed button and
  // never reach the price check.
  Get<BuyGun2>("Shop/Gun2")->buyGun();
  EXPECT_TRUE(CashPanelOpen());
  EXPECT_EQ(Variables::playerMoney, 799);
  EXPECT_FALSE(prefs().HasKey("IsGunSold2"));
  EXPECT_FALSE(prefs().HasKey("playerMoney"));
  // Longer than the six frames a real purchase takes to change the display, so a late switch would
  // show.
  Frames(10);
  EXPECT_TRUE(ShowsForSale("Gun2"));

  // Close lies inside the panel, so this press can work only while the panel is open.
  ASSERT_TRUE(Press("Shop/NotEnoughCash/Close"));
  EXPECT_FALSE(CashPanelOpen());
}

TEST_F(BuyGunTest, ButtonStaysPressableAfterTheMoneyFallsAndThenOpensTheCashPanel) {
  // Enough for either gun but not for both: 1000 - 800 leaves 200, which is 400 short of the 600
  // for gun 3.
  Variables::playerMoney = 1000;
  LoadShop({GunItem("Gun1", "BuyGun1", 800), GunItem("Gun3", "BuyGun3", 600)});
  Frames(1);
  EXPECT_TRUE(Pressable("Gun1"));
  EXPECT_TRUE(Pressable("Gun3"));
  ASSERT_TRUE(Press("Shop/Gun1/Buy"));
  EXPECT_EQ(Variables::playerMoney, 200);
  Frames(10);
  // The ticks since the purchase saw only 200 coins and still left the button on, so buyGun has to
  // check the money again itself.
  EXPECT_TRUE(Pressable("Gun3"));
  ASSERT_TRUE(Press("Shop/Gun3/Buy"));
  EXPECT_TRUE(CashPanelOpen());
  EXPECT_EQ(Find("Shop/NotEnoughCash/Message")->label()->text(), "You need 400 more coins.")
      << "the panel does not say how many coins are missing";
  EXPECT_EQ(Variables::playerMoney, 200);
  EXPECT_FALSE(prefs().HasKey("IsGunSold3"));
  EXPECT_TRUE(ShowsForSale("Gun3"));
}

TEST_F(BuyGunTest, SecondPressBeforeTheOwnedDisplayIsRefused) {
  Variables::playerMoney = 2000;
  LoadShop({GunItem("Gun3", "BuyGun3", 600)});
  Frames(1);
  ASSERT_TRUE(Press("Shop/Gun3/Buy"));
  EXPECT_EQ(Variables::playerMoney, 1400);
  // Same frame, then a few frames later: the button is still on screen and pressable.
  ASSERT_TRUE(Press("Shop/Gun3/Buy"));
  // Half of the six-frame wait. The press itself runs, so the refusal has to come from buyGun; a
  // second charge would leave 800.
  Frames(3);
  ASSERT_TRUE(Pressable("Gun3"));
  ASSERT_TRUE(Press("Shop/Gun3/Buy"));
  EXPECT_EQ(Variables::playerMoney, 1400);
  EXPECT_EQ(prefs().GetInt("playerMoney"), 1400);
  EXPECT_FALSE(CashPanelOpen());
  // Three frames and three more make up the six counted from the first press, so the refused
  // presses must not start the wait again.
  Frames(3);
  EXPECT_TRUE(ShowsOwned("Gun3"));
  // Now the press does not even run, because the owned display has switched the button's object
  // off.
  EXPECT_FALSE(Press("Shop/Gun3/Buy"));
}

TEST_F(BuyGunTest, RefusedSecondPressDoesNotOpenTheCashPanelEither) {
  // Exactly the price, so nothing is left for the second press. It passes only if ownership is
  // checked before money; the other order would open the panel.
  Variables::playerMoney = 600;
  LoadShop({GunItem("Gun3", "BuyGun3", 600)});
  Frames(1);
  ASSERT_TRUE(Press("Shop/Gun3/Buy"));
  ASSERT_TRUE(Press("Shop/Gun3/Buy"));  // money is 0 now, but this gun is already paid for
  EXPECT_FALSE(CashPanelOpen());
  EXPECT_EQ(Variables::playerMoney, 0);
}

TEST_F(BuyGunTest, PausedPurchaseKeepsTheForSaleDisplayUntilTheNextItemStart) {
  Variables::playerMoney = 900;
  LoadShop({GunItem("Gun5", "BuyGun5", 900)});
  Frames(1);
  // With game time stopped the purchase's wait cannot run down, so even 30 frames do not bring the
  // owned display.
  engine().SetTimeScale(0.f);
  ASSERT_TRUE(Press("Shop/Gun5/Buy"));
  Frames(30);
  EXPECT_TRUE(ShowsForSale("Gun5"));
  ASSERT_TRUE(Press("Shop/Gun5/Buy"));  // still waiting: refused
  EXPECT_EQ(Variables::playerMoney, 0);
  EXPECT_FALSE(CashPanelOpen());

  // The new item reads the stored flag when it starts and shows the gun as owned without going
  // through the wait.
  LoadShop({GunItem("Gun5", "BuyGun5", 900)});
  EXPECT_TRUE(ShowsOwned("Gun5"));
}

TEST_F(BuyGunTest, BoughtGunShowsOwnedWithNoWaitInALaterRun) {
  Variables::playerMoney = 1500;
  LoadShop({GunItem("Gun2", "BuyGun2", 1000)});
  Frames(1);
  ASSERT_TRUE(Press("Shop/Gun2/Buy"));
  // Shorter than the wait, so the run ends before the owned display appears and only the saved
  // values carry over.
  Frames(1);

  Restart();
  // Wipes the money held in memory, so the 500 seen below (1500 - 1000) can come only from the
  // store.
  Variables::ResetToDefaults();
  LoadShop({GunItem("Gun2", "BuyGun2", 1000)});
  EXPECT_TRUE(ShowsOwned("Gun2"));
  EXPECT_EQ(Variables::playerMoney, 500);  // loaded back by the item's start
  Frames(1);
  EXPECT_FALSE(Pressable("Gun2"));
}

TEST_F(BuyGunTest, StoredFlagOfTwoShowsNeitherOwnedNorBuyable) {
  // Neither 0 for unsold nor 1 for sold. With money far above the price, the flag alone can be
  // what keeps the button off, while the display stays as the scene set it up.
  prefs().SetInt("IsGunSold3", 2);
  Variables::playerMoney = 100000;
  LoadShop({GunItem("Gun3", "BuyGun3", 600)});
  Frames(5);
  EXPECT_TRUE(ShowsForSale("Gun3"));
  EXPECT_FALSE(Pressable("Gun3"));
  EXPECT_EQ(Get<BuyGun3>("Shop/Gun3")->IsGunSold, 2);
}

TEST_F(BuyGunTest, TickFollowsTheStoredFlag) {
  Variables::playerMoney = 5000;
  prefs().SetInt("IsGunSold3", 2);
  LoadShop({GunItem("Gun3", "BuyGun3", 600)});
  Frames(1);
  EXPECT_FALSE(Pressable("Gun3"));
  // A missing flag reads as 0. The next tick copies that into IsGunSold and, with 5000 coins
  // against a price of 600, turns the button on.
  prefs().DeleteKey("IsGunSold3");
  Frames(1);
  EXPECT_EQ(Get<BuyGun3>("Shop/Gun3")->IsGunSold, 0);
  EXPECT_TRUE(Pressable("Gun3"));
}

TEST_F(BuyGunTest, ReduceMoneyGoesNegativeAndAddMoneyRaisesItBothSaved) {
  Variables::playerMoney = 3000;
  LoadShop({GunItem("Gun1", "BuyGun1", 500)});
  auto* gun = Get<BuyGun1>("Shop/Gun1");
  // Takes 5000 with no floor at zero: 3000 becomes -2000, and AddMoney then brings it to 8000.
  gun->ReduceMoney();
  EXPECT_EQ(Variables::playerMoney, -2000);
  EXPECT_EQ(prefs().GetInt("playerMoney"), -2000);
  gun->AddMoney();
  EXPECT_EQ(Variables::playerMoney, 8000);
  EXPECT_EQ(prefs().GetInt("playerMoney"), 8000);
}

TEST_F(BuyGunTest, MoneyTestOperationsSaturateAtTheIntegerLimits) {
  LoadShop({GunItem("Gun1", "BuyGun1", 500)});
  auto* gun = Get<BuyGun1>("Shop/Gun1");
  // Only 5 below the limit, so a plain addition of 10000 would overflow, which is undefined for
  // signed integers. The sum must stop at the limit, and ReduceMoney likewise at the lower one.
  Variables::playerMoney = std::numeric_limits<std::int32_t>::max() - 5;
  gun->AddMoney();
  EXPECT_EQ(Variables::playerMoney, std::numeric_limits<std::int32_t>::max());
  Variables::playerMoney = std::numeric_limits<std::int32_t>::min() + 5;
  gun->ReduceMoney();
  EXPECT_EQ(Variables::playerMoney, std::numeric_limits<std::int32_t>::min());
}

TEST_F(BuyGunTest, ReduceHealthClearsPacksLookSettingsAndMoneyAndSaves) {
  Variables::playerMoney = 700;
  Variables::totalHealthPacks = 4;
  Variables::SensitivityValue = 2.5f;
  Variables::SmoothnessValue = 1.5f;
  LoadShop({GunItem("Gun1", "BuyGun1", 500)});
  // Goes well beyond health: packs, both look settings and the money all drop to zero and are
  // saved. The defaults of -1 below tell a saved zero from a key that was never written.
  Get<BuyGun1>("Shop/Gun1")->ReduceHealth();
  EXPECT_EQ(Variables::totalHealthPacks, 0);
  EXPECT_EQ(Variables::SensitivityValue, 0.f);
  EXPECT_EQ(Variables::SmoothnessValue, 0.f);
  EXPECT_EQ(Variables::playerMoney, 0);
  EXPECT_EQ(prefs().GetInt("savedVariable"), 1);
  EXPECT_EQ(prefs().GetInt("totalHealthPacks", -1), 0);
  EXPECT_EQ(prefs().GetFloat("SensitivityValue", -1.f), 0.f);
}

TEST_F(BuyGunTest, ResetButtonClearsTheStoreButKeepsTheMoneyInMemory) {
  Variables::playerMoney = 1200;
  LoadShop({GunItem("Gun1", "BuyGun1", 500), GunItem("Gun4", "BuyGun4", 0)});
  Frames(1);
  ASSERT_TRUE(Press("Shop/Gun1/Buy"));
  auto* gun = Get<BuyGun1>("Shop/Gun1");
  gun->Gun1Equiped();
  EXPECT_EQ(prefs().GetInt("IsGun1Equiped"), 1);
  // Set by hand so that the reset has a key to clear besides those of the guns and the money.
  prefs().SetInt("FIRSTTIMEOPENING", 0);

  gun->ResetButton();
  for (const char* key :
       {"IsGunSold1", "IsGunSold4", "IsGun1Equiped", "FIRSTTIMEOPENING", "savedVariable", "playerMoney"})
    EXPECT_FALSE(prefs().HasKey(key)) << key;
  // Still 1200 - 500. The playerMoney key is gone as well, so the reset must not be followed by a
  // save, which would write it back.
  EXPECT_EQ(Variables::playerMoney, 700);

  // A later start shows gun 1 for sale again, gun 4 still owned.
  LoadShop({GunItem("Gun1", "BuyGun1", 500), GunItem("Gun4", "BuyGun4", 0)});
  EXPECT_TRUE(ShowsForSale("Gun1"));
  EXPECT_TRUE(ShowsOwned("Gun4"));
}

TEST_F(BuyGunTest, GunFourHasNoCashPanelAndNoWaitingRoutine) {
  const ClassInfo* four = GameRegistry().Find("BuyGun4");
  const ClassInfo* two = GameRegistry().Find("BuyGun2");
  ASSERT_NE(four, nullptr);
  ASSERT_NE(two, nullptr);
  // GunItem relies on this difference when it leaves the panel entry out for gun 4.
  EXPECT_EQ(four->FindField("NotEnoghcashPanal"), nullptr);
  EXPECT_FALSE(four->HasOperation("WaitTToClick"));
  EXPECT_NE(two->FindField("NotEnoghcashPanal"), nullptr);
  EXPECT_TRUE(two->HasOperation("WaitTToClick"));
  EXPECT_TRUE(GameRegistry().Find("BuyGun1")->HasOperation("ResetButton"));
  EXPECT_FALSE(two->HasOperation("ResetButton"));
}

TEST_F(BuyGunTest, WeaponsMenuShowsOneGunViewAndLeavesTheGearViewsAlone) {
  std::string json = R"({"objects": [{"name": "Views", "children": [)";
  const std::vector<std::string> views = {"Gun1", "Gun2",  "Gun3",  "Gun4", "Gun5",
                                          "Gun6", "Gear1", "Gear2", "Gear3"};
  std::string fields;
  // Each name serves twice, as an object under Views and as the menu field that points to it, for
  // example "Gun1": "Views/Gun1". A name here must therefore match a field of WeaponsMenu.
  for (std::size_t i = 0; i < views.size(); ++i) {
    json += std::string(i ? "," : "") + R"({"name": ")" + views[i] + R"("})";
    fields += std::string(i ? "," : "") + R"(")" + views[i] + R"(": "Views/)" + views[i] + R"(")";
  }
  json += R"(]}, {"name": "Menu", "components": [{"class": "WeaponsMenu", "fields": {)" + fields + "}}]}]}";
  LoadJson("MainMenu", json);
  Find("Views/Gear1")->SetActive(false);  // gear views: only Gear2 and Gear3 shown

  auto* menu = Get<WeaponsMenu>("Menu");
  // All gun views start active, so the hidden ones below were hidden by this press. The uneven
  // gear views would give away any change made to them.
  menu->Gun3ButtonPressed();
  for (const char* gun : {"Gun1", "Gun2", "Gun4", "Gun5", "Gun6"})
    EXPECT_FALSE(Find(std::string("Views/") + gun)->activeSelf()) << gun;
  EXPECT_TRUE(Find("Views/Gun3")->activeSelf());
  EXPECT_FALSE(Find("Views/Gear1")->activeSelf());
  EXPECT_TRUE(Find("Views/Gear2")->activeSelf());
  EXPECT_TRUE(Find("Views/Gear3")->activeSelf());

  // The same rule the other way round: the gear views switch among themselves and Gun3 stays
  // shown.
  menu->Gear1ButtonPressed();
  EXPECT_TRUE(Find("Views/Gear1")->activeSelf());
  EXPECT_FALSE(Find("Views/Gear2")->activeSelf());
  EXPECT_FALSE(Find("Views/Gear3")->activeSelf());
  EXPECT_TRUE(Find("Views/Gun3")->activeSelf());

  // The press for Gun3 had hidden Gun6, so this one has to turn a view on as well as turn the old
  // one off.
  menu->Gun6ButtonPressed();
  EXPECT_FALSE(Find("Views/Gun3")->activeSelf());
  EXPECT_TRUE(Find("Views/Gun6")->activeSelf());
}

}  // namespace
}  // namespace centurion::test
