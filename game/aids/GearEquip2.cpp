/*
 * Registers this button's type with the fields EquipButton declares.
 */
#include "game/aids/GearEquip2.h"

namespace centurion {

void GearEquip2::Register(Registry& r) { RegisterItem<GearEquip2>(r, "GearEquip2"); }

}  // namespace centurion
