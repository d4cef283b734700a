/*
 * Holds weapons as scene objects and looks up their FpsWeapon components again on every call, so
 * weaponOrder and Find follow later changes to the list.
 */
#include "runtime/fps/PlayerWeaponsImpl.h"

namespace centurion::rt {

void PlayerWeaponsImpl::Awake() {
  if (!weaponOrderObjects.empty()) return;
  for (GameObject* child : gameObject().children())
    if (child->GetComponent<FpsWeapon>()) weaponOrderObjects.push_back(child);
}

std::vector<FpsWeapon*> PlayerWeaponsImpl::weaponOrder() const {
  std::vector<FpsWeapon*> weapons;
  // Null objects and objects without an FpsWeapon are skipped, so positions in the result can
  // differ from those in weaponOrderObjects.
  for (GameObject* o : weaponOrderObjects)
    if (FpsWeapon* weapon = o ? o->GetComponent<FpsWeapon>() : nullptr) weapons.push_back(weapon);
  return weapons;
}

FpsWeapon* PlayerWeaponsImpl::Find(std::int32_t weaponNumber) const {
  for (FpsWeapon* weapon : weaponOrder())
    if (weapon->weaponNumber() == weaponNumber) return weapon;
  return nullptr;
}

void PlayerWeaponsImpl::Register(Registry& r) {
  r.Class<PlayerWeaponsImpl>("PlayerWeapons").Field("weaponOrder", &PlayerWeaponsImpl::weaponOrderObjects);
}

}  // namespace centurion::rt
