#pragma once
// The gear shop item that sells one health pack (Variables::totalHealthPacks) per purchase; each
// purchase writes 1 under "IsGearSold3".

#include "game/shop/ConsumableShopItem.h"

namespace centurion {

class BuyGear3 : public ConsumableShopItem {
 public:
  BuyGear3();

  static void Register(Registry& r);
};

}  // namespace centurion
