/*
 * Registers this button under the name "GunEquip6"; EquipButton supplies its behaviour.
 */
#include "game/aids/GunEquip6.h"

namespace centurion {

void GunEquip6::Register(Registry& r) { RegisterItem<GunEquip6>(r, "GunEquip6"); }

}  // namespace centurion
