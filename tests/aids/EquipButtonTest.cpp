// Equipment buttons: the lock-or-unlock and unlock-and-mark variants, read once at start.

#include <optional>
#include <ostream>
#include <string>

#include "game/aids/EquipButton.h"
#include "platform/Services.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

// These tests run eight equipment item classes through one set of checks, and then follow single
// items over their lifetime. EquipItem writes the JSON of one item, EquipScene wraps it in a
// scene, and LoadWithFlag stores the sold flag before the load, because the component reads it
// when it starts. Results are read from the scene objects: lock, marker and button. The set-up is
// often chosen as the opposite of the expected state, so that a check can pass only if the
// component acted.
enum class Variant { LockOrUnlock, UnlockAndMark };

struct Member {
  const char* cls;
  const char* soldKey;
  Variant variant;
};

// GoogleTest finds this function by argument-dependent lookup, so a failing case prints its class
// name instead of the raw bytes of the struct.
void PrintTo(const Member& m, std::ostream* os) { *os << m.cls; }

// GunEquip2 and GunEquip4 are the two unlock-and-mark rows; the other six lock or unlock. The
// variant decides which branch of the expectations applies, so a new row needs the right one.
constexpr Member kMembers[] = {
    {"GunEquip1", "IsGunSold1", Variant::LockOrUnlock},
    {"GunEquip2", "IsGunSold2", Variant::UnlockAndMark},
    {"GunEquip3", "IsGunSold3", Variant::LockOrUnlock},
    {"GunEquip4", "IsGunSold4", Variant::UnlockAndMark},
    {"GunEquip5", "IsGunSold5", Variant::LockOrUnlock},
    {"GunEquip6", "IsGunSold6", Variant::LockOrUnlock},
    {"GearEquip1", "IsGearSold1", Variant::LockOrUnlock},
    {"GearEquip2", "IsGearSold2", Variant::LockOrUnlock},
};

// An item object at path with Lock, Equiped and Button children; set up locked
// (lock shown, button unpressable) or unlocked, marker hidden.
std::string EquipItem(const std::string& path, const std::string& cls, bool setUpLocked) {
  // The object name is the last part of the path: "Panel/Item" gives "Item". For a plain "Item",
  // rfind returns npos, and npos + 1 wraps to 0, so the whole string is kept.
  const std::string name = path.substr(path.rfind('/') + 1);
  // The fields and the click handler use full paths, because every item has children with the same
  // three names. The children themselves carry bare names, since nesting already places them.
  return R"({"name": ")" + name + R"(", "components": [{"class": ")" + cls + R"(", "fields": {
      "LockImage": ")" +
         path + R"(/Lock", "EquipedText": ")" + path + R"(/Equiped", "GunButton": ")" + path +
         R"(/Button"}}],
    "children": [
      {"name": "Lock", "active": )" +
         (setUpLocked ? "true" : "false") + R"(},
      {"name": "Equiped", "active": false},
      {"name": "Button", "button": {"interactable": )" +
         (setUpLocked ? "false" : "true") + R"(,
                                    "onClick": [")" +
         path + ":" + cls + R"(.ShowEquipedText"]}}]})";
}

std::string EquipScene(const std::string& cls, bool setUpLocked) {
  return R"({"objects": [)" + EquipItem("Item", cls, setUpLocked) + "]}";
}

class EquipButtonTest : public GameFixture, public ::testing::WithParamInterface<Member> {
 protected:
  // Loads the member's scene with the flag stored (nullopt: absent).
  void LoadWithFlag(std::optional<int> flag, bool setUpLocked) {
    // The flag has to be in the store before the scene loads. With nullopt nothing is written or
    // removed, so a caller that needs the key absent must clear the store itself.
    if (flag) prefs().SetInt(GetParam().soldKey, *flag);
    LoadJson("MainMenu", EquipScene(GetParam().cls, setUpLocked));
  }
  bool LockShown() { return Find("Item/Lock")->activeSelf(); }
  bool MarkerShown() { return Find("Item/Equiped")->activeSelf(); }
  bool Pressable() { return Find("Item/Button")->button()->interactable(); }
  EquipButton* Component() { return Get<EquipButton>("Item"); }
};

TEST_P(EquipButtonTest, SoldFlagOfOneUnlocksTheButton) {
  LoadWithFlag(1, /*setUpLocked=*/true);
  EXPECT_FALSE(LockShown());
  EXPECT_TRUE(Pressable());
  // IsGunEquiped carries the flag's value, here 1; the marker's visibility is a separate matter
  // and depends on the variant.
  EXPECT_EQ(Component()->IsGunEquiped, 1);
  // The unlock-and-mark items show their marker at once; the others on a press.
  EXPECT_EQ(MarkerShown(), GetParam().variant == Variant::UnlockAndMark);
  ASSERT_TRUE(Press("Item/Button"));
  EXPECT_TRUE(MarkerShown());
}

TEST_P(EquipButtonTest, AnyOtherFlagLocksOrKeepsTheSetUp) {
  for (const std::optional<int> flag : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{2}}) {
    SCOPED_TRACE(flag ? std::to_string(*flag) : "absent");
    // Each pass must begin without the key that an earlier pass stored.
    prefs().DeleteAll();
    LoadWithFlag(flag, /*setUpLocked=*/false);
    // An absent flag reads as 0, while 2 is kept as 2 and not reduced to a yes or no.
    EXPECT_EQ(Component()->IsGunEquiped, flag.value_or(0));
    if (GetParam().variant == Variant::LockOrUnlock) {
      EXPECT_TRUE(LockShown());
      EXPECT_FALSE(Pressable());
    } else {
      EXPECT_FALSE(LockShown());  // the unlocked set-up is kept
      EXPECT_TRUE(Pressable());
    }
    EXPECT_FALSE(MarkerShown());
    // The handler is called directly, because the lock-or-unlock button is unpressable in this
    // state. That variant shows its marker even for an unsold item; for unlock-and-mark the
    // handler shows nothing.
    Component()->ShowEquipedText();
    EXPECT_EQ(MarkerShown(), GetParam().variant == Variant::LockOrUnlock);
  }
}

TEST_P(EquipButtonTest, NothingIsWrittenToTheStore) {
  LoadWithFlag(std::nullopt, true);
  Frames(2);
  Component()->ShowEquipedText();
  // Neither starting the item nor showing its marker may create the flag, so an absent key has to
  // stay absent rather than become a stored 0.
  EXPECT_FALSE(prefs().HasKey(GetParam().soldKey));
  EXPECT_FALSE(prefs().HasKey("savedVariable"));
}

INSTANTIATE_TEST_SUITE_P(Family, EquipButtonTest, ::testing::ValuesIn(kMembers),
                         [](const ::testing::TestParamInfo<Member>& info) {
                           // The class name becomes the test name suffix. GoogleTest requires
                           // these to be unique and made of letters, digits and underscores.
                           return std::string(info.param.cls);
                         });

class EquipButtonLifeTest : public GameFixture {};

TEST_F(EquipButtonLifeTest, UnlockAndMarkItemKeepsALockedSetUpWhenNotSold) {
  prefs().SetInt("IsGunSold2", 2);
  // This is the counterpart of the unlocked set-up in the parameterised test: with a flag of 2
  // this variant leaves either set-up alone.
  LoadJson("MainMenu", EquipScene("GunEquip2", /*setUpLocked=*/true));
  EXPECT_TRUE(Find("Item/Lock")->activeSelf());
  EXPECT_FALSE(Find("Item/Button")->button()->interactable());
  EXPECT_FALSE(Find("Item/Equiped")->activeSelf());
}

TEST_F(EquipButtonLifeTest, PurchaseWhileTheButtonLivesShowsAtTheNextSceneLoad) {
  LoadJson("MainMenu", EquipScene("GunEquip3", /*setUpLocked=*/false));
  EXPECT_TRUE(Find("Item/Lock")->activeSelf());
  prefs().SetInt("IsGunSold3", 1);
  // Several frames pass after the purchase to show that the running component does not poll the
  // store.
  Frames(5);
  EXPECT_TRUE(Find("Item/Lock")->activeSelf());
  EXPECT_FALSE(Find("Item/Button")->button()->interactable());
  // The set-up is locked this time, so the unlocked result can come only from the stored flag.
  LoadJson("MainMenu", EquipScene("GunEquip3", /*setUpLocked=*/true));
  EXPECT_FALSE(Find("Item/Lock")->activeSelf());
  EXPECT_TRUE(Find("Item/Button")->button()->interactable());
}

TEST_F(EquipButtonLifeTest, FlagIsReadWhenAnInactiveItemFirstStarts) {
  // The item sits under an inactive panel, so it does not start with the scene. Had it read the
  // flag at load, it would have found none and locked the unlocked set-up, and the checks below
  // would fail.
  LoadJson("MainMenu", R"({"objects": [{"name": "Panel", "active": false, "children": [)" +
                           EquipItem("Panel/Item", "GunEquip1", false) + "]}]}");
  prefs().SetInt("IsGunSold1", 1);
  Find("Panel")->SetActive(true);
  Frames(1);
  EXPECT_FALSE(Find("Panel/Item/Lock")->activeSelf());
  EXPECT_TRUE(Find("Panel/Item/Button")->button()->interactable());
}

TEST_F(EquipButtonLifeTest, MarkersOfSeveralItemsStayShownAndGunTwoAddsNone) {
  prefs().SetInt("IsGunSold1", 1);
  prefs().SetInt("IsGunSold2", 1);
  prefs().SetInt("IsGunSold3", 1);
  LoadJson("MainMenu", R"({"objects": [)" + EquipItem("Gun1", "GunEquip1", true) + "," +
                           EquipItem("Gun2", "GunEquip2", true) + "," + EquipItem("Gun3", "GunEquip3", true) +
                           "]}");
  ASSERT_TRUE(Press("Gun1/Button"));
  ASSERT_TRUE(Press("Gun3/Button"));
  EXPECT_TRUE(Find("Gun1/Equiped")->activeSelf());
  EXPECT_TRUE(Find("Gun3/Equiped")->activeSelf());
  EXPECT_TRUE(Find("Gun2/Equiped")->activeSelf());  // shown at start
  // Hiding the marker by hand makes the next press telling: were the handler of this variant to
  // show the marker, it would come back.
  Find("Gun2/Equiped")->SetActive(false);
  ASSERT_TRUE(Press("Gun2/Button"));
  EXPECT_FALSE(Find("Gun2/Equiped")->activeSelf());
}

}  // namespace
}  // namespace centurion::test
