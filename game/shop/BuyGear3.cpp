/*
 * Gives the shared consumable item its health pack counter, key and label; 5 read "Health Packs =
 * 5".
 */
#include "game/shop/BuyGear3.h"

#include "game/state/Variables.h"

namespace centurion {

BuyGear3::BuyGear3() : ConsumableShopItem(&Variables::totalHealthPacks, "IsGearSold3", "Health Packs = ") {}

void BuyGear3::Register(Registry& r) { r.Class<BuyGear3, ConsumableShopItem>("BuyGear3"); }

}  // namespace centurion
