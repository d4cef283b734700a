/*
 * Registers GunEquip4 with EquipButton as its base, adding no bindings.
 */
#include "game/aids/GunEquip4.h"

namespace centurion {

void GunEquip4::Register(Registry& r) { r.Class<GunEquip4, EquipButton>("GunEquip4"); }

}  // namespace centurion
