// What the player fights with, through the driver as a script would see it: the
// shop's purchases and the weapon screen's choice decide the guns carried into a
// mission, the gun in hand and the armour.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/drive/Session.h"
#include "tests/support/GameFixture.h"

namespace centurion::drive {
namespace {

using nlohmann::json;

// Object paths are sent to the driver word for word, so their spelling has to stay that of the
// scene.
constexpr const char* kShop = "Canvas/SubmainPanal/ShopPanal";
constexpr const char* kChoice = "Canvas/SubmainPanal/WeaponMainMenu/EquipmentPanal:WeaponChoice.Choose";

// The number goes in twice, once for the object and once for its class: Buy(6) ends in
// Gun6:BuyGun6.buyGun.
std::string Buy(int gun) {
  return "call " + std::string(kShop) + "/WeaponsPanal/Gun" + std::to_string(gun) + ":BuyGun" +
         std::to_string(gun) + ".buyGun";
}
std::string Choose(int gun) { return std::string("call ") + kChoice + " " + std::to_string(gun); }

// One row of the table: what is done in the menu, and what the mission must then show. GoogleTest
// finds PrintTo by argument-dependent lookup and prints the name instead of the raw bytes.
struct LoadoutCase {
  const char* name;
  std::vector<std::string> inMainMenu;  // driver lines, after the money is set
  std::vector<int> carried;             // weapon numbers listed, in order
  int inHand;
  double healthAfterHitOf10;
  friend void PrintTo(const LoadoutCase& c, std::ostream* out) { *out << c.name; }
};

class LoadoutTest : public centurion::test::GameFixture, public ::testing::WithParamInterface<LoadoutCase> {
 protected:
  // The session is built on the runtime, so the base sets up first; TearDown goes the other way
  // round and drops the session before its runtime.
  void SetUp() override {
    GameFixture::SetUp();
    session_ = std::make_unique<Session>(runtime());
  }
  void TearDown() override {
    session_.reset();
    GameFixture::TearDown();
  }
  // A refused command is recorded as a failure together with its line, but the test goes on; an
  // answer that is not JSON throws from parse.
  json Ask(const std::string& line) {
    json answer = json::parse(AnswerLine(*session_, line));
    EXPECT_EQ(answer["ok"], true) << line << ": " << answer;
    return answer;
  }
  std::unique_ptr<Session> session_;
};

TEST_P(LoadoutTest, TheMissionCarriesTheOwnedGunsWithTheChosenOneInHand) {
  const LoadoutCase& c = GetParam();
  Ask("load MainMenu");
  Ask("frames 2");
  // The money is set after the menu has loaded and before the case's own lines, so that the
  // purchases among them can be paid for.
  Ask("set Variables.playerMoney 30000");
  for (const std::string& line : c.inMainMenu) Ask(line);
  Ask("frames 30");
  Ask("mission Mission1");
  Ask("frames 2");

  const json answer = Ask("weapons");
  std::vector<int> carried;
  // The order is part of the check: the guns bought as 2 and then 5 are listed between 4 and 10.
  for (const json& w : answer["weapons"]) {
    carried.push_back(w["weaponNumber"]);
    EXPECT_TRUE(w["name"].is_string() && !w["name"].get<std::string>().empty()) << w;
  }
  EXPECT_EQ(carried, c.carried);
  EXPECT_EQ(answer["inHand"], c.inHand);
  EXPECT_DOUBLE_EQ(Ask("player hurt 10")["health"].get<double>(), c.healthAfterHitOf10);
}

// Guns 4 and 10 are carried in each case, and 4 is in hand unless an owned gun was chosen. A
// choice of gun 3 without a sold flag of exactly 1 changes nothing. With the armour a hit of 10
// costs 6, leaving 94 instead of 90. The case name becomes part of the test name, so it must be
// unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadoutTest,
    ::testing::Values(
        LoadoutCase{"FreshPlayer", {}, {4, 10}, 4, 90.0},
        LoadoutCase{"BoughtAndChosen", {Buy(6), Choose(6)}, {4, 6, 10}, 6, 90.0},
        LoadoutCase{"BoughtNotChosen", {Buy(1)}, {1, 4, 10}, 4, 90.0},
        LoadoutCase{
            "ChosenAgainAfterAnother", {Buy(2), Buy(5), Choose(2), Choose(5)}, {2, 4, 5, 10}, 5, 90.0},
        LoadoutCase{"ChosenButNotOwned", {Choose(3)}, {4, 10}, 4, 90.0},
        LoadoutCase{"StoredChoiceOfAGunNotOwned", {"pref set loadout.gun int 3"}, {4, 10}, 4, 90.0},
        LoadoutCase{"SoldFlagOtherThanOne", {"pref set IsGunSold3 int 2", Choose(3)}, {4, 10}, 4, 90.0},
        LoadoutCase{"BodyArmour",
                    {"call " + std::string(kShop) + "/GearsPanal/Gear1:BuyGear1.buyGear"},
                    {4, 10},
                    4,
                    94.0}),
    [](const ::testing::TestParamInfo<LoadoutCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace centurion::drive
