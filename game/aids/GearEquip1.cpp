/*
 * Binds this button through the registration template it shares with its siblings.
 */
#include "game/aids/GearEquip1.h"

namespace centurion {

void GearEquip1::Register(Registry& r) { RegisterItem<GearEquip1>(r, "GearEquip1"); }

}  // namespace centurion
