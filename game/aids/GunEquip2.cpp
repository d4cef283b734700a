/*
 * Registers this button under the name "GunEquip2"; EquipButton supplies its behaviour.
 */
#include "game/aids/GunEquip2.h"

namespace centurion {

void GunEquip2::Register(Registry& r) { RegisterItem<GunEquip2>(r, "GunEquip2"); }

}  // namespace centurion
