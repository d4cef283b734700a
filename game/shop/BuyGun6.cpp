/*
 * Registers the gun 6 item as one that is for sale.
 */
#include "game/shop/BuyGun6.h"

namespace centurion {

void BuyGun6::Register(Registry& r) { RegisterItem<BuyGun6>(r, "BuyGun6", Kind::ForSale); }

}  // namespace centurion
