/*
 * Registers GunEquip6 with EquipButton as its base, adding no bindings.
 */
#include "game/aids/GunEquip6.h"

namespace centurion {

void GunEquip6::Register(Registry& r) { r.Class<GunEquip6, EquipButton>("GunEquip6"); }

}  // namespace centurion
