/*
 * Registers GunEquip2 with EquipButton as its base, adding no bindings.
 */
#include "game/aids/GunEquip2.h"

namespace centurion {

void GunEquip2::Register(Registry& r) { r.Class<GunEquip2, EquipButton>("GunEquip2"); }

}  // namespace centurion
