#pragma once
// The equipment button of gun 3: locked or unlocked by "IsGunSold3".

#include "game/aids/EquipButton.h"

namespace centurion {

class GunEquip3 : public EquipButton {
 public:
  GunEquip3() : EquipButton("IsGunSold3", Variant::LockOrUnlock) {}

  static void Register(Registry& r);
};

}  // namespace centurion
