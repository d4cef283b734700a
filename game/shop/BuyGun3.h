#pragma once
// The shop item of gun 3, sold once under "IsGunSold3".

#include "game/shop/GunShopItem.h"

namespace centurion {

class BuyGun3 : public GunShopItem {
 public:
  BuyGun3() : GunShopItem("IsGunSold3", Kind::ForSale) {}

  static void Register(Registry& r);
};

}  // namespace centurion
