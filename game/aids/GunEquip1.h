#pragma once
// The equipment button of gun 1: locked or unlocked by "IsGunSold1".

#include "game/aids/EquipButton.h"

namespace centurion {

class GunEquip1 : public EquipButton {
 public:
  GunEquip1() : EquipButton("IsGunSold1", Variant::LockOrUnlock) {}

  static void Register(Registry& r);
};

}  // namespace centurion
