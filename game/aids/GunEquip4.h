#pragma once
// The equipment button of gun 4: unlocked and marked when sold by "IsGunSold4".

#include "game/aids/EquipButton.h"

namespace centurion {

class GunEquip4 : public EquipButton {
 public:
  GunEquip4() : EquipButton("IsGunSold4", Variant::UnlockAndMark) {}

  static void Register(Registry& r);
};

}  // namespace centurion
