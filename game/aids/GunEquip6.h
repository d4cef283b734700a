#pragma once
// The equipment button of gun 6: locked or unlocked by "IsGunSold6".

#include "game/aids/EquipButton.h"

namespace centurion {

class GunEquip6 : public EquipButton {
 public:
  GunEquip6() : EquipButton("IsGunSold6", Variant::LockOrUnlock) {}

  static void Register(Registry& r);
};

}  // namespace centurion
