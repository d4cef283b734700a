/*
 * Gathers the ads components' own Register functions into the single call that RegisterGame makes
 * for this area. ResetAdsStatics has nothing to do but must stay defined, because ResetGameStatics
 * calls it.
 */
#include "game/ads/AdsInitialization.h"
#include "game/ads/DoubleRewardVideoAds.h"
#include "game/ads/GameAd_script.h"
#include "game/ads/RewardedVideoAds.h"
#include "game/ads/VideoAdManager.h"
#include "game/ads/VideoAdManager_MainMenu.h"
#include "platform/Registry.h"

namespace centurion {

void RegisterAds(Registry& registry) {
  AdsInitialization::Register(registry);
  VideoAdManager::Register(registry);
  VideoAdManager_MainMenu::Register(registry);
  RewardedVideoAds::Register(registry);
  DoubleRewardVideoAds::Register(registry);
  GameAd_script::Register(registry);
}

// The ads components keep no process-wide state.
void ResetAdsStatics() {}

}  // namespace centurion
