#include "platform/Registry.h"

namespace centurion {

void RegisterShop(Registry& registry) {
  (void)registry;
}

void ResetShopStatics() {}

}  // namespace centurion
