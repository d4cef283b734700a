// The main menu's shop and equipment panels as shipped in the main menu scene, used
// through their buttons.

#include <fstream>
#include <sstream>
#include <string>

#include "game/state/SavedVariables.h"
#include "game/state/Variables.h"
#include "platform/Services.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

// Drives the menu by object path: the saved variables are written, the scene is loaded, a panel is
// switched on, buttons are pressed, and then visibility, stored keys and the static Variables are
// compared. Money and item counts must be set before LoadPanels, because it saves them for the
// scene to read back. Where a test lets time pass matters: some checks come straight after a press
// to show that it acts at once, others wait for a frame or for the purchase delay. Calling
// LoadPanels again returns to the menu with what was bought so far.
constexpr const char* kShop = "Canvas/SubmainPanal/ShopPanal";
constexpr const char* kEquipment = "Canvas/SubmainPanal/WeaponMainMenu/EquipmentPanal";

class ShopPanelsTest : public GameFixture {
 protected:
  void LoadPanels() {
    // Not a first run: the main menu loads the variables the test has set.
    prefs().SetInt("FIRSTTIMEOPENING", 0);
    SavedVariables::SaveVariables();
    Load("MainMenu");
    Find("Canvas/SubmainPanal")->SetActive(true);
  }
  void OpenShop() {
    Find(kShop)->SetActive(true);
    Frames(1);
  }
  void OpenEquipment() {
    // EquipmentPanal lies below this object, so switching on the parent is what makes the
    // equipment paths count as active.
    Find("Canvas/SubmainPanal/WeaponMainMenu")->SetActive(true);
    Frames(1);
  }
  std::string Shop(const std::string& rest) { return std::string(kShop) + "/" + rest; }
  std::string Equipment(const std::string& rest) { return std::string(kEquipment) + "/" + rest; }
  // True only if the object and all its parents are active, so a false result also comes from a
  // hidden view. Tests therefore show the view before they check that something in it is gone.
  bool Active(const std::string& path) { return Find(path)->activeInHierarchy(); }
};

TEST_F(ShopPanelsTest, GunsAreOnSaleAtRisingPricesAndGunFourIsOwned) {
  LoadPanels();
  OpenShop();
  EXPECT_EQ(prefs().GetInt("IsGunSold4"), 0);  // only the first view is shown yet
  int previous = 0;
  for (int gun = 1; gun <= 6; ++gun) {
    SCOPED_TRACE(gun);
    ASSERT_TRUE(Press(Shop("WeaponsPanal/GunButtons/Gun" + std::to_string(gun) + "Button")));
    // No frame has run since the press, so the press itself must switch the views. For gun 3, view
    // 3 is on and the other five are off.
    for (int other = 1; other <= 6; ++other)
      EXPECT_EQ(Active(Shop("WeaponsPanal/Gun" + std::to_string(other))), other == gun);
    Frames(1);
    const std::string view = Shop("WeaponsPanal/Gun" + std::to_string(gun));
    // Gun 4 has no price to compare. The continue leaves the previous price alone, so gun 5 is
    // measured against gun 3.
    if (gun == 4) {
      EXPECT_EQ(prefs().GetInt("IsGunSold4"), 1);
      EXPECT_FALSE(Active(view + "/BuyButton"));
      EXPECT_TRUE(Active(view + "/EquipText"));
      continue;
    }
    const std::string price = Find(view + "/PriceDisplay/PriceText")->label()->text();
    // Searching backwards from position 0 makes this a test for the prefix, which is 7 characters
    // long. "Price: 1500" then leaves "1500" for the conversion.
    ASSERT_EQ(price.rfind("Price: ", 0), 0u) << price;
    const int value = std::stoi(price.substr(7));
    EXPECT_GT(value, previous);
    previous = value;
    EXPECT_TRUE(Active(view + "/BuyButton"));
    EXPECT_TRUE(Active(view + "/LockPanal"));
  }
}

TEST_F(ShopPanelsTest, BuyingAGunUnlocksItsEquipmentButtonAtTheNextLoad) {
  Variables::playerMoney = 2000;  // gun 1 costs 1500
  LoadPanels();
  OpenShop();
  ASSERT_TRUE(Press(Shop("WeaponsPanal/Gun1/BuyButton")));
  EXPECT_EQ(Variables::playerMoney, 500);
  // The money is gone with the press, but the view turns to owned only after a delay, so time must
  // pass before the button is checked.
  Advance(0.1);
  EXPECT_FALSE(Active(Shop("WeaponsPanal/Gun1/BuyButton")));

  // Not enough for gun 2: the panel opens and closes.
  ASSERT_TRUE(Press(Shop("WeaponsPanal/GunButtons/Gun2Button")));
  Frames(1);
  // The press must reach the refusal even if the view has disabled the button, as the 500 left
  // over do not pay for gun 2.
  Find(Shop("WeaponsPanal/Gun2/BuyButton"))->button()->SetInteractable(true);
  ASSERT_TRUE(Press(Shop("WeaponsPanal/Gun2/BuyButton")));
  EXPECT_TRUE(Active(Shop("NotEnoughCashPanal")));
  ASSERT_TRUE(Press(Shop("NotEnoughCashPanal/CloseButton")));
  EXPECT_FALSE(Active(Shop("NotEnoughCashPanal")));
  ASSERT_TRUE(Press(Shop("WeaponsPanal/GunButtons/Gun4Button")));
  Frames(1);

  LoadPanels();
  OpenEquipment();
  EXPECT_FALSE(Active(Equipment("Gun1/LockImage")));
  ASSERT_TRUE(Press(Equipment("Gun1/GunButton")));
  EXPECT_TRUE(Active(Equipment("Gun1/EquipedText")));
  EXPECT_TRUE(Active(Equipment("Gun2/LockImage")));
  EXPECT_FALSE(Press(Equipment("Gun2/GunButton")));
  EXPECT_FALSE(Active(Equipment("Gun4/LockImage")));
  // Equipping gun 1 does not take gun 4 off: both show their text.
  EXPECT_TRUE(Active(Equipment("Gun4/EquipedText")));
  EXPECT_TRUE(Active(Equipment("Gear2/LockImage")));
}

// Bought, then another item's view shown within the 0.1 s wait and this one again
// later: the item shows owned, and was paid once. For the guns and for gear item 1.
TEST_F(ShopPanelsTest, ABoughtItemShowsOwnedWhenItsViewIsShownAgainBeforeTheWaitWasOver) {
  struct Case {
    const char* tab;    // the shop's panel of the item
    const char* item;   // the item's view in it
    const char* other;  // the button of another item's view
    const char* back;   // the button of this item's view
    const char* soldKey;
  };
  const Case cases[] = {
      {"WeaponsPanal", "Gun1", "GunButtons/Gun2Button", "GunButtons/Gun1Button", "IsGunSold1"},
      {"WeaponsPanal", "Gun3", "GunButtons/Gun6Button", "GunButtons/Gun3Button", "IsGunSold3"},
      {"WeaponsPanal", "Gun6", "GunButtons/Gun1Button", "GunButtons/Gun6Button", "IsGunSold6"},
      {"GearsPanal", "Gear1", "GearButtons/Gear2Button", "GearButtons/Gear1Button", "IsGearSold1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Stored keys outlive a restart, so each case buys an item that no earlier case has bought.
    Restart();
    Variables::playerMoney = 1000000;
    LoadPanels();
    // The tab is chosen before the shop opens, so the first frame already runs with the panel
    // under test.
    Find(Shop("WeaponsPanal"))->SetActive(std::string(c.tab) == "WeaponsPanal");
    Find(Shop("GearsPanal"))->SetActive(std::string(c.tab) == "GearsPanal");
    OpenShop();
    const std::string tab = Shop(c.tab) + "/";
    ASSERT_TRUE(Press(tab + c.back));
    Frames(1);
    const std::string view = tab + c.item;
    // Read before the purchase, because the price display is hidden once the item is owned.
    const std::string price = Find(view + "/PriceDisplay/PriceText")->label()->text();
    ASSERT_EQ(price.rfind("Price: ", 0), 0u) << price;
    ASSERT_TRUE(Press(view + "/BuyButton"));
    ASSERT_TRUE(Press(tab + c.other));  // within the 0.1 s wait
    Advance(0.5);
    ASSERT_TRUE(Press(tab + c.back));
    EXPECT_FALSE(Active(view + "/BuyButton"));
    EXPECT_TRUE(Active(view + "/EquipText"));
    EXPECT_FALSE(Active(view + "/PriceDisplay"));
    EXPECT_FALSE(Active(view + "/LockPanal"));
    // A second charge on the way back would take the price off twice and fail here.
    EXPECT_EQ(Variables::playerMoney, 1000000 - std::stoi(price.substr(7)));
    EXPECT_EQ(prefs().GetInt(c.soldKey), 1);
  }
}

TEST_F(ShopPanelsTest, GunFourIsEquippedBeforeTheShopWasEverOpened) {
  LoadPanels();
  OpenEquipment();
  // Asks for the key itself, since reading a number could not tell a missing key from a stored 0.
  EXPECT_FALSE(prefs().HasKey("IsGunSold4"));
  EXPECT_FALSE(Active(Equipment("Gun4/LockImage")));
  EXPECT_TRUE(Active(Equipment("Gun4/EquipedText")));
  EXPECT_TRUE(Press(Equipment("Gun4/GunButton")));

  Load("Mission1");
  Find("Canvas/InventoryPanal")->SetActive(true);
  Frames(1);
  EXPECT_FALSE(Find("Canvas/InventoryPanal/EquipmentPanal/Gun4/LockImage")->activeInHierarchy());
  EXPECT_TRUE(Find("Canvas/InventoryPanal/EquipmentPanal/Gun4/EquipedText")->activeInHierarchy());
}

TEST_F(ShopPanelsTest, GearTabSellsArmourGrenadesAndHealthPacks) {
  // The 600 left after the armour must still pay for one grenade.
  Variables::playerMoney = 8600;  // the armour costs 8000
  // Without this the count would start at its default of 3 and the texts below would not match.
  Variables::totalGernades = 0;
  LoadPanels();
  Find(Shop("WeaponsPanal"))->SetActive(false);
  Find(Shop("GearsPanal"))->SetActive(true);
  OpenShop();
  ASSERT_TRUE(Press(Shop("GearsPanal/Gear1/BuyButton")));
  EXPECT_EQ(Variables::playerMoney, 600);
  ASSERT_TRUE(Press(Shop("GearsPanal/GearButtons/Gear2Button")));
  EXPECT_FALSE(Active(Shop("GearsPanal/Gear1")));
  Frames(1);
  EXPECT_EQ(Find(Shop("GearsPanal/Gear2/TotalBoughtText"))->label()->text(), "Grenade = 0");
  ASSERT_TRUE(Press(Shop("GearsPanal/Gear2/BuyButton")));
  Frames(1);
  EXPECT_EQ(Find(Shop("GearsPanal/Gear2/TotalBoughtText"))->label()->text(), "Grenade = 1");
  ASSERT_TRUE(Press(Shop("GearsPanal/GearButtons/Gear3Button")));
  Frames(1);
  // Compared with the live variable, because this test never sets the number of health packs.
  EXPECT_EQ(Find(Shop("GearsPanal/Gear3/TotalBoughtText"))->label()->text(),
            "Health Packs = " + std::to_string(Variables::totalHealthPacks));
  EXPECT_EQ(prefs().GetInt("IsGearSold1"), 1);
  EXPECT_EQ(prefs().GetInt("IsGearSold2"), 1);

  LoadPanels();
  OpenEquipment();
  EXPECT_FALSE(Active(Equipment("Gear1/LockImage")));
  EXPECT_FALSE(Active(Equipment("Gear2/LockImage")));
  EXPECT_TRUE(Active(Equipment("Gun3/LockImage")));
}

}  // namespace
}  // namespace centurion::test
