#pragma once
// The gear shop item that sells one grenade (Variables::totalGernades) per purchase; each
// purchase writes 1 under "IsGearSold2".

#include "game/shop/ConsumableShopItem.h"

namespace centurion {

class BuyGear2 : public ConsumableShopItem {
 public:
  BuyGear2();

  static void Register(Registry& r);
};

}  // namespace centurion
