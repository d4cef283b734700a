#pragma once
// The shop item of gun 2, sold once under "IsGunSold2".

#include "game/shop/GunShopItem.h"

namespace centurion {

class BuyGun2 : public GunShopItem {
 public:
  BuyGun2() : GunShopItem("IsGunSold2", Kind::ForSale) {}

  static void Register(Registry& r);
};

}  // namespace centurion
