/*
 * Registers GunEquip1 with EquipButton as its base, adding no bindings.
 */
#include "game/aids/GunEquip1.h"

namespace centurion {

void GunEquip1::Register(Registry& r) { r.Class<GunEquip1, EquipButton>("GunEquip1"); }

}  // namespace centurion
