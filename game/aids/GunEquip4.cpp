/*
 * Registers this button under the name "GunEquip4"; EquipButton supplies its behaviour.
 */
#include "game/aids/GunEquip4.h"

namespace centurion {

void GunEquip4::Register(Registry& r) { RegisterItem<GunEquip4>(r, "GunEquip4"); }

}  // namespace centurion
