/*
 * Registers the gun 4 item as owned from the start.
 */
#include "game/shop/BuyGun4.h"

namespace centurion {

void BuyGun4::Register(Registry& r) { RegisterItem<BuyGun4>(r, "BuyGun4", Kind::AlwaysOwned); }

}  // namespace centurion
