/*
 * Holds the player's weapon objects in order and works out which gun is in hand. The object list
 * is the source; the weapon components and their gun marks are derived from it and rebuilt by
 * weaponOrder() when the list differs from the copy taken last time. The selection is kept as a
 * number, not a pointer, so it is looked up afresh on each query and survives a rebuild.
 */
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
  // A list already filled is left as it is; otherwise the direct children with a weapon component
  // are taken in child order.
  if (!weaponOrderObjects.empty()) return;
  for (GameObject* child : gameObject().children())
    if (child->GetComponent<FpsWeapon>()) weaponOrderObjects.push_back(child);
}

const std::vector<FpsWeapon*>& PlayerWeaponsImpl::weaponOrder() const {
  // Comparing contents catches changes made directly to the public list. Empty entries and objects
  // without a weapon are skipped, so an index into weapons_ need not match one into
  // weaponOrderObjects.
  if (resolvedFrom_ != weaponOrderObjects) {
    resolvedFrom_ = weaponOrderObjects;
    weapons_.clear();
    for (GameObject* o : weaponOrderObjects)
      if (FpsWeapon* weapon = o ? o->GetComponent<FpsWeapon>() : nullptr) weapons_.push_back(weapon);
    gunMarks_.assign(weapons_.size(), GunMark{});
  }
  return weapons_;
}

// Whether the index-th weapon, now of weapon number `number`, is a gun: asked of the
// gun table again only when its number changed.
bool PlayerWeaponsImpl::IsGunAt(std::size_t index, std::int32_t number,
                                const FpsFrameworkImpl& framework) const {
  // The index refers to weapons_, so weaponOrder() must have run first to size the marks.
  GunMark& mark = gunMarks_[index];
  if (!mark.known || mark.weaponNumber != number) mark = {number, framework.IsGunNumber(number), true};
  return mark.gun;
}

// Removes the guns whose numbers are not in the given list and switches their objects off. Weapons
// that are not guns stay: with guns {1, 3}, gun 2 goes and a non-gun remains. Entries are only
// removed here, never added back.
void PlayerWeaponsImpl::CarryGuns(const std::vector<std::int32_t>& guns) {
  std::erase_if(weaponOrderObjects, [&](GameObject* o) {
    FpsWeapon* weapon = o ? o->GetComponent<FpsWeapon>() : nullptr;
    if (!weapon || !IsGun(*weapon)) return false;
    const bool carried = std::find(guns.begin(), guns.end(), weapon->weaponNumber()) != guns.end();
    if (!carried) o->SetActive(false);
    return !carried;
  });
}

// Prefers the selected number and falls back to the first gun in the list, which covers both no
// selection yet and a selected gun that is no longer carried.
FpsWeapon* PlayerWeaponsImpl::InHandWeapon() const {
  const FpsFrameworkImpl* framework = Framework();
  if (!framework) return nullptr;  // no gun table: no gun
  FpsWeapon* first = nullptr;
  const std::vector<FpsWeapon*>& weapons = weaponOrder();
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    const std::int32_t number = weapons[i]->weaponNumber();
    if (!IsGunAt(i, number, *framework)) continue;
    if (number == selected_) return weapons[i];
    if (!first) first = weapons[i];
  }
  return first;
}

std::int32_t PlayerWeaponsImpl::inHand() const {
  const FpsWeapon* weapon = InHandWeapon();
  return weapon ? weapon->weaponNumber() : 0;
}

bool PlayerWeaponsImpl::Select(std::int32_t weaponNumber) {
  const FpsWeapon* weapon = Find(weaponNumber);
  // A refused number leaves the earlier selection in place.
  if (!weapon || !IsGun(*weapon)) return false;
  selected_ = weaponNumber;
  return true;
}

FpsWeapon* PlayerWeaponsImpl::Find(std::int32_t weaponNumber) const {
  // Zero stands for no weapon, as in inHand(), so it never matches an entry.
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
