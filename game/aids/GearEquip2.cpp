/*
 * Registers GearEquip2 with EquipButton as its base, adding no bindings.
 */
#include "game/aids/GearEquip2.h"

namespace centurion {

void GearEquip2::Register(Registry& r) { r.Class<GearEquip2, EquipButton>("GearEquip2"); }

}  // namespace centurion
