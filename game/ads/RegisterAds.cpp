#include "platform/Registry.h"

namespace centurion {

void RegisterAds(Registry& registry) {
  (void)registry;
}

void ResetAdsStatics() {}

}  // namespace centurion
