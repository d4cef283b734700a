/*
 * Registers this button under its own name, using EquipButton's shared bindings.
 */
#include "game/aids/GunEquip1.h"

namespace centurion {

void GunEquip1::Register(Registry& r) { RegisterItem<GunEquip1>(r, "GunEquip1"); }

}  // namespace centurion
