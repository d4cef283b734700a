#pragma once
// The equipment button of gun 2: unlocked and marked when sold by "IsGunSold2".

#include "game/aids/EquipButton.h"

namespace centurion {

class GunEquip2 : public EquipButton {
 public:
  GunEquip2() : EquipButton("IsGunSold2", Variant::UnlockAndMark) {}

  static void Register(Registry& r);
};

}  // namespace centurion
