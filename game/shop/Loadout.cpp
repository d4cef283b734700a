/*
 * Works out ownership and the starting gun from the preference store and the gun table, reading
 * the flags again on each call, so a purchase counts from the next call on.
 */
#include "game/shop/Loadout.h"

#include <algorithm>
#include <string>

#include "platform/Services.h"

namespace centurion::loadout {

bool GunOwned(const GunData& gun) {
  return gun.freeFromStart || prefs().GetInt("IsGunSold" + std::to_string(gun.weaponNumber)) == 1;
}

std::vector<std::int32_t> OwnedGuns(const std::vector<GunData>& table) {
  std::vector<std::int32_t> owned;
  for (const GunData& gun : table)
    if (GunOwned(gun)) owned.push_back(gun.weaponNumber);
  return owned;
}

std::int32_t GunInHandAtStart(const std::vector<GunData>& table) {
  const std::vector<std::int32_t> owned = OwnedGuns(table);
  if (owned.empty()) return 0;
  const std::int32_t chosen = prefs().GetInt(kChosenGunKey);
  // Checking against the owned list also rejects a number the table no longer has.
  if (std::find(owned.begin(), owned.end(), chosen) != owned.end()) return chosen;
  for (const GunData& gun : table)
    if (gun.freeFromStart) return gun.weaponNumber;
  // Reached only when the table marks no gun as free.
  return owned.front();
}

bool ArmourOwned() { return prefs().GetInt("IsGearSold1") == 1; }

}  // namespace centurion::loadout
