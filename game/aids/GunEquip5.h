#pragma once
// The equipment button of gun 5: locked or unlocked by "IsGunSold5".

#include "game/aids/EquipButton.h"

namespace centurion {

class GunEquip5 : public EquipButton {
 public:
  GunEquip5() : EquipButton("IsGunSold5", Variant::LockOrUnlock) {}

  static void Register(Registry& r);
};

}  // namespace centurion
