#pragma once
// The equipment button of gear item 1: locked or unlocked by "IsGearSold1".

#include "game/aids/EquipButton.h"

namespace centurion {

class GearEquip1 : public EquipButton {
 public:
  GearEquip1() : EquipButton("IsGearSold1", Variant::LockOrUnlock) {}

  static void Register(Registry& r);
};

}  // namespace centurion
