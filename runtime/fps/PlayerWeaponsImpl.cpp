#include "runtime/fps/PlayerWeaponsImpl.h"

#include <algorithm>

#include "runtime/fps/FpsFrameworkImpl.h"

namespace centurion::rt {
namespace {

// By the gun table rather than the weapon's own copy of its row: the list is
// armed while the player is created, before its weapons have taken their rows.
bool IsGun(const FpsWeapon& weapon) {
  const FpsFrameworkImpl* framework = Framework();
  return framework && framework->IsGunNumber(weapon.weaponNumber());
}

}  // namespace

void PlayerWeaponsImpl::Awake() {
  if (!weaponOrderObjects.empty()) return;
  for (GameObject* child : gameObject().children())
    if (child->GetComponent<FpsWeapon>()) weaponOrderObjects.push_back(child);
}

const std::vector<FpsWeapon*>& PlayerWeaponsImpl::weaponOrder() const {
  if (resolvedFrom_ != weaponOrderObjects) {
    resolvedFrom_ = weaponOrderObjects;
    weapons_.clear();
    for (GameObject* o : weaponOrderObjects)
      if (FpsWeapon* weapon = o ? o->GetComponent<FpsWeapon>() : nullptr) weapons_.push_back(weapon);
  }
  return weapons_;
}

void PlayerWeaponsImpl::CarryGuns(const std::vector<std::int32_t>& guns) {
  std::erase_if(weaponOrderObjects, [&](GameObject* o) {
    FpsWeapon* weapon = o ? o->GetComponent<FpsWeapon>() : nullptr;
    if (!weapon || !IsGun(*weapon)) return false;
    const bool carried = std::find(guns.begin(), guns.end(), weapon->weaponNumber()) != guns.end();
    if (!carried) o->SetActive(false);
    return !carried;
  });
}

std::int32_t PlayerWeaponsImpl::inHand() const {
  std::int32_t first = 0;
  for (FpsWeapon* weapon : weaponOrder()) {
    if (!IsGun(*weapon)) continue;
    if (weapon->weaponNumber() == selected_) return selected_;
    if (first == 0) first = weapon->weaponNumber();
  }
  return first;
}

bool PlayerWeaponsImpl::Select(std::int32_t weaponNumber) {
  const FpsWeapon* weapon = Find(weaponNumber);
  if (!weapon || !IsGun(*weapon)) return false;
  selected_ = weaponNumber;
  return true;
}

FpsWeapon* PlayerWeaponsImpl::Find(std::int32_t weaponNumber) const {
  if (weaponNumber == 0) return nullptr;
  for (FpsWeapon* weapon : weaponOrder())
    if (weapon->weaponNumber() == weaponNumber) return weapon;
  return nullptr;
}

void PlayerWeaponsImpl::Register(Registry& r) {
  r.Class<PlayerWeaponsImpl>("PlayerWeapons")
      .Field("weaponOrder", &PlayerWeaponsImpl::weaponOrderObjects)
      .ReadOnlyField("inHand", FieldType::Int, [](const PlayerWeaponsImpl* w) { return Value{w->inHand()}; })
      .Operation("Select", &PlayerWeaponsImpl::Select);
}

}  // namespace centurion::rt
