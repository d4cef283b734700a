// Pictures of what the player buys: every item has a 3D model of its own, the gun in
// view is built from the same model, and the shop shows the pictures made from them in
// its list (with each row's price or "Owned") and in its detail panel.

#if defined(CENTURION_DESKTOP_BUILT)

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "desktop/ItemModels.h"
#include "desktop/ItemPictures.h"
#include "desktop/ViewWeapon.h"
#include "tests/desktop/PlayHarness.h"

namespace centurion::desktop {
namespace {

using nlohmann::json;

// The box's reach along each axis of the item's frame.
glm::vec3 Size(const std::vector<Box>& boxes) {
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const Box& b : boxes) {
    lo = glm::min(lo, b.center - b.Extent());
    hi = glm::max(hi, b.center + b.Extent());
  }
  return hi - lo;
}

TEST(ItemModelsTest, EveryItemHasAShapeOfItsOwnAndOnlyItemsDo) {
  std::set<std::vector<float>> shapes;
  for (const std::string_view name : ItemNames()) {
    std::vector<Box> boxes;
    ASSERT_TRUE(AppendItem(name, ItemFrame{}, boxes)) << name;
    ASSERT_FALSE(boxes.empty()) << name;
    EXPECT_TRUE(ItemPictures::Has(name)) << name;
    const glm::vec3 size = Size(boxes);
    EXPECT_GT(std::min({size.x, size.y, size.z}), 0.01f) << name << " is flat";
    EXPECT_LT(std::max({size.x, size.y, size.z}), 1.5f) << name << " is not a thing one carries";
    std::vector<float> shape{size.x, size.y, size.z, static_cast<float>(boxes.size())};
    EXPECT_TRUE(shapes.insert(shape).second) << name << " looks like another item";
  }
  std::vector<Box> none;
  EXPECT_FALSE(AppendItem("Rubber Duck", ItemFrame{}, none));
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(ItemPictures::Has("Rubber Duck"));
}

TEST(ItemModelsTest, TheGunInViewIsTheGunOfItsPicture) {
  for (const char* name : {"Pistol", "Sniper Rifle", "Rocket Launcher"}) {
    std::vector<Box> alone;
    AppendItem(name, ItemFrame{}, alone);
    ViewWeaponState state;
    state.name = name;
    const std::vector<Box> inView = ViewWeapon::Build(state, glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f));
    // The view adds the hands (and, firing, a flash) to the gun's own boxes.
    ASSERT_GT(inView.size(), alone.size()) << name;
    const glm::vec3 a = Size(alone),
                    b = Size({inView.begin(), inView.begin() + std::ptrdiff_t(alone.size())});
    EXPECT_NEAR(a.z, b.z, 0.05f) << name << ": the gun in view is not its own length";
    // Shots leave ahead of the grip, along the barrel.
    EXPECT_GT(MuzzleOf(GunModelOf(name)).z, 0.1f) << name;
  }
  // A gun the table does not know is still drawn (a carbine), never nothing.
  std::vector<Box> carbine;
  AppendGun(ItemFrame{}, GunModelOf("Prototype"), 0.f, carbine);
  EXPECT_FALSE(carbine.empty());
}

class ShopPicturesTest : public playtest::PlayFixture {};

TEST_F(ShopPicturesTest, TheShopShowsEachItemsPictureAndItsRowsSayPriceOrOwned) {
  const auto png = dir_ / "shop.png", layout = dir_ / "shop.json";
  const std::vector<json> answers = Play(
      "load MainMenu\nadvance 1\npress Canvas/GameAdPanal/CloseButton\nadvance 0.5\n"
      "press Canvas/mainMenu/ShopButton\nadvance 0.5\n"
      "press Canvas/SubmainPanal/ShopPanal/WeaponsPanal/GunButtons/Gun5Button\nadvance 0.5\n"
      "screenshot " +
          png.string() + "\nlayout " + layout.string() +
          "\nget BuyGun1.WeaponPrice\nget BuyGun6.WeaponPrice\n",
      1280, 720, "0.05");
  for (const json& a : answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
  std::ifstream in(layout);
  const json items = json::parse(in, nullptr, false);
  ASSERT_TRUE(items.is_array());
  auto find = [&](const std::string& path) {
    for (const json& item : items)
      if (item.value("path", "") == path) return item;
    return json::object();
  };
  const std::string shop = "Canvas/SubmainPanal/ShopPanal/WeaponsPanal/";
  const json detail = find(shop + "Gun5/GunImage");
  EXPECT_EQ(detail.value("picture", ""), "Sniper Rifle");
  // The rows' prices are the items' own.
  ASSERT_GE(answers.size(), 2u);
  const int pistol = answers[answers.size() - 2].value("value", -1);
  const int launcher = answers.back().value("value", -1);
  struct Row {
    int gun;
    const char* picture;
    int price;
    bool owned;
  };
  for (const Row& row : {Row{1, "Pistol", pistol, false}, Row{4, "Assault Rifle", 0, true},
                         Row{6, "Rocket Launcher", launcher, false}}) {
    const json item = find(shop + "GunButtons/Gun" + std::to_string(row.gun) + "Button");
    EXPECT_EQ(item.value("picture", ""), row.picture);
    EXPECT_EQ(item.value("price", -1), row.price) << row.picture;
    EXPECT_EQ(item.value("owned", !row.owned), row.owned) << row.picture;
  }
  // The picture is really drawn: a good part of its rect differs from the card behind it.
  const playtest::Picture picture = Load(png);
  const json& r = detail["rect"];
  ASSERT_EQ(r.size(), 4u);
  const unsigned char* card = picture.at(r[0].get<int>() + 2, r[1].get<int>() + 2);
  int differs = 0, all = 0;
  for (int y = r[1].get<int>(); y < r[1].get<int>() + r[3].get<int>(); ++y)
    for (int x = r[0].get<int>(); x < r[0].get<int>() + r[2].get<int>(); ++x, ++all) {
      const unsigned char* p = picture.at(x, y);
      differs += std::abs(p[0] - card[0]) + std::abs(p[1] - card[1]) + std::abs(p[2] - card[2]) > 30;
    }
  EXPECT_GT(differs * 25, all) << "the detail panel shows no picture of the gun";
}

}  // namespace
}  // namespace centurion::desktop

#endif
