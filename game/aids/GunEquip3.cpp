/*
 * Registers GunEquip3 with EquipButton as its base, adding no bindings.
 */
#include "game/aids/GunEquip3.h"

namespace centurion {

void GunEquip3::Register(Registry& r) { r.Class<GunEquip3, EquipButton>("GunEquip3"); }

}  // namespace centurion
