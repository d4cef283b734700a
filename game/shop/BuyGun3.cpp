/*
 * Registers the gun 3 item as one that is for sale.
 */
#include "game/shop/BuyGun3.h"

namespace centurion {

void BuyGun3::Register(Registry& r) { RegisterItem<BuyGun3>(r, "BuyGun3", Kind::ForSale); }

}  // namespace centurion
