/*
 * Enters the shop's component classes into the registry, the shared gun and consumable bases first
 * and then the items, panels and loadout components.
 */
#include "game/shop/BuyGear1.h"
#include "game/shop/BuyGear2.h"
#include "game/shop/BuyGear3.h"
#include "game/shop/BuyGun1.h"
#include "game/shop/BuyGun2.h"
#include "game/shop/BuyGun3.h"
#include "game/shop/BuyGun4.h"
#include "game/shop/BuyGun5.h"
#include "game/shop/BuyGun6.h"
#include "game/shop/ConsumableShopItem.h"
#include "game/shop/GunShopItem.h"
#include "game/shop/GunStatBars.h"
#include "game/shop/NotEnoughCash.h"
#include "game/shop/PlayerLoadout.h"
#include "game/shop/WeaponChoice.h"
#include "game/shop/WeaponsMenu.h"
#include "platform/Registry.h"

namespace centurion {

void RegisterShop(Registry& registry) {
  // GunShopItem::RegisterItem names GunShopItem as the base and adds only what depends on the
  // item's kind, so the fields common to the guns come from this one call. Without it the gun
  // items would lack them.
  GunShopItem::RegisterBase(registry);
  ConsumableShopItem::RegisterBase(registry);
  BuyGun1::Register(registry);
  BuyGun2::Register(registry);
  BuyGun3::Register(registry);
  BuyGun4::Register(registry);
  BuyGun5::Register(registry);
  BuyGun6::Register(registry);
  NotEnoughCash::Register(registry);
  WeaponsMenu::Register(registry);
  BuyGear1::Register(registry);
  BuyGear2::Register(registry);
  BuyGear3::Register(registry);
  GunStatBars::Register(registry);
  WeaponChoice::Register(registry);
  // A new shop component needs its own Register call in this list.
  PlayerLoadout::Register(registry);
}

// The shop keeps no statics: everything it remembers is in the preference store.
void ResetShopStatics() {}

}  // namespace centurion
