/*
 * Registers GunEquip5 with EquipButton as its base, adding no bindings.
 */
#include "game/aids/GunEquip5.h"

namespace centurion {

void GunEquip5::Register(Registry& r) { r.Class<GunEquip5, EquipButton>("GunEquip5"); }

}  // namespace centurion
