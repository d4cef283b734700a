#pragma once
// The equipment button of gear item 2 (grenades, unlocked once any were bought): locked or unlocked by
// "IsGearSold2".

#include "game/aids/EquipButton.h"

namespace centurion {

class GearEquip2 : public EquipButton {
 public:
  GearEquip2() : EquipButton("IsGearSold2", Variant::LockOrUnlock) {}

  static void Register(Registry& r);
};

}  // namespace centurion
