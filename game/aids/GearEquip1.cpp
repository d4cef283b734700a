/*
 * Registers GearEquip1 with EquipButton as its base, adding no bindings.
 */
#include "game/aids/GearEquip1.h"

namespace centurion {

void GearEquip1::Register(Registry& r) { r.Class<GearEquip1, EquipButton>("GearEquip1"); }

}  // namespace centurion
