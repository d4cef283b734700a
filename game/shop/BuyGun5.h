#pragma once
// The shop item of gun 5, sold once under "IsGunSold5".

#include "game/shop/GunShopItem.h"

namespace centurion {

class BuyGun5 : public GunShopItem {
 public:
  BuyGun5() : GunShopItem("IsGunSold5", Kind::ForSale) {}

  static void Register(Registry& r);
};

}  // namespace centurion
