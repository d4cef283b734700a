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
    gunMarks_.assign(weapons_.size(), GunMark{});
  }
  return weapons_;
}

// IsGun of the index-th weapon, asked of the gun table again only when its number changed.
bool PlayerWeaponsImpl::IsGunAt(std::size_t index) const {
  if (!Framework()) return false;  // no gun table to ask
  GunMark& mark = gunMarks_[index];
  const std::int32_t number = weapons_[index]->weaponNumber();
  if (!mark.known || mark.weaponNumber != number) mark = {number, IsGun(*weapons_[index]), true};
  return mark.gun;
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
  const std::vector<FpsWeapon*>& weapons = weaponOrder();
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    FpsWeapon* weapon = weapons[i];
    if (!IsGunAt(i)) continue;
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
