/*
 * Registers this button under the name "GunEquip5"; EquipButton supplies its behaviour.
 */
#include "game/aids/GunEquip5.h"

namespace centurion {

void GunEquip5::Register(Registry& r) { RegisterItem<GunEquip5>(r, "GunEquip5"); }

}  // namespace centurion
