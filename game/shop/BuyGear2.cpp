/*
 * Gives the shared consumable item its grenade counter, key and label; 3 grenades read "Grenade =
 * 3".
 */
#include "game/shop/BuyGear2.h"

#include "game/state/Variables.h"

namespace centurion {

BuyGear2::BuyGear2() : ConsumableShopItem(&Variables::totalGernades, "IsGearSold2", "Grenade = ") {}

void BuyGear2::Register(Registry& r) { r.Class<BuyGear2, ConsumableShopItem>("BuyGear2"); }

}  // namespace centurion
