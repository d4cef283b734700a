#pragma once
// The player's ordered weapon list and the gun in hand. The order is the scene
// data's `weaponOrder`; left empty, it is the weapon children of this object in file
// order. A gun is a weapon with a row of the gun table; the others (the grenade) are
// used by their own controls and are never in hand. Until a gun is selected, the
// first gun of the list is in hand.

#include <vector>

#include "platform/Fps.h"
#include "platform/Registry.h"

namespace centurion::rt {

class FpsFrameworkImpl;

class PlayerWeaponsImpl final : public PlayerWeapons {
 public:
  std::vector<GameObject*> weaponOrderObjects;

  void Awake() override;

  const std::vector<FpsWeapon*>& weaponOrder() const override;
  void CarryGuns(const std::vector<std::int32_t>& guns) override;
  std::int32_t inHand() const override;
  bool Select(std::int32_t weaponNumber) override;

  // The first weapon with that number, or nullptr.
  FpsWeapon* Find(std::int32_t weaponNumber) const;
  // The gun in hand (the first listed gun of inHand()'s number), or nullptr; one walk
  // of the list.
  FpsWeapon* InHandWeapon() const;

  static void Register(Registry& r);

 private:
  std::int32_t selected_ = 0;
  // The weapons of weaponOrderObjects, found again only when that list changes (the
  // weapons are asked for many times a frame).
  mutable std::vector<GameObject*> resolvedFrom_;
  mutable std::vector<FpsWeapon*> weapons_;
  // Per weapon: the number it was last asked about with, and whether the gun table has it.
  struct GunMark {
    std::int32_t weaponNumber = 0;
    bool gun = false;
    bool known = false;
  };
  mutable std::vector<GunMark> gunMarks_;
  bool IsGunAt(std::size_t index, std::int32_t number, const FpsFrameworkImpl& framework) const;
};

}  // namespace centurion::rt
