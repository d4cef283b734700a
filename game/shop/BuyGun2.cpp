/*
 * Registers the gun 2 item as one that is for sale.
 */
#include "game/shop/BuyGun2.h"

namespace centurion {

void BuyGun2::Register(Registry& r) { RegisterItem<BuyGun2>(r, "BuyGun2", Kind::ForSale); }

}  // namespace centurion
