/*
 * Registers the gun 5 item as one that is for sale.
 */
#include "game/shop/BuyGun5.h"

namespace centurion {

void BuyGun5::Register(Registry& r) { RegisterItem<BuyGun5>(r, "BuyGun5", Kind::ForSale); }

}  // namespace centurion
