#pragma once
// The shop item of gun 4, which every player owns: each start writes 1 under
// "IsGunSold4" before reading it, so the item always shows the owned display and
// its buy operation does nothing.

#include "game/shop/GunShopItem.h"

namespace centurion {

class BuyGun4 : public GunShopItem {
 public:
  BuyGun4() : GunShopItem("IsGunSold4", Kind::AlwaysOwned) {}

  static void Register(Registry& r);
};

}  // namespace centurion
