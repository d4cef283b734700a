/*
 * Registers this button under the name "GunEquip3"; EquipButton supplies its behaviour.
 */
#include "game/aids/GunEquip3.h"

namespace centurion {

void GunEquip3::Register(Registry& r) { RegisterItem<GunEquip3>(r, "GunEquip3"); }

}  // namespace centurion
