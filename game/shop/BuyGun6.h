#pragma once
// The shop item of gun 6, sold once under "IsGunSold6".

#include "game/shop/GunShopItem.h"

namespace centurion {

class BuyGun6 : public GunShopItem {
 public:
  BuyGun6() : GunShopItem("IsGunSold6", Kind::ForSale) {}

  static void Register(Registry& r);
};

}  // namespace centurion
