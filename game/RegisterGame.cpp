/*
 * Fans start-up registration and the reset of statics out to the six areas of the game. Each area
 * supplies one function of either kind, declared here by hand, so a missing definition shows up
 * only when linking.
 */
#include "game/RegisterGame.h"

#include "platform/Registry.h"

namespace centurion {

void RegisterState(Registry& registry);
void RegisterMission(Registry& registry);
void RegisterAids(Registry& registry);
void RegisterShop(Registry& registry);
void RegisterFrontend(Registry& registry);
void RegisterAds(Registry& registry);
void ResetStateStatics();
void ResetMissionStatics();
void ResetAidsStatics();
void ResetShopStatics();
void ResetFrontendStatics();
void ResetAdsStatics();

void RegisterGame(Registry& registry) {
  RegisterState(registry);
  RegisterMission(registry);
  RegisterAids(registry);
  RegisterShop(registry);
  RegisterFrontend(registry);
  RegisterAds(registry);
}

}  // namespace centurion

namespace centurion {

// An area left out of this list would carry its statics from one test into the next, so it must
// cover the same areas as RegisterGame.
void ResetGameStatics() {
  ResetStateStatics();
  ResetMissionStatics();
  ResetAidsStatics();
  ResetShopStatics();
  ResetFrontendStatics();
  ResetAdsStatics();
}

}  // namespace centurion
