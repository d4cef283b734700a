/*
 * Schedules a single delayed video from the first Update and leaves the readiness check to
 * VideoAdManager when the delay ends.
 */
#include "game/ads/VideoAdManager_MainMenu.h"

#include "game/ads/VideoAdManager.h"
#include "platform/Registry.h"

namespace centurion {

namespace {
constexpr double kDelaySeconds = 2.0;
}  // namespace

void VideoAdManager_MainMenu::Update() {
  if (hasShownAdOneTime) return;
  // Without the flag, each later frame would queue another call.
  hasShownAdOneTime = true;
  Invoke(&VideoAdManager_MainMenu::showVideoAd, kDelaySeconds);
}

// Invoke above takes a member function, hence this wrapper around the static one.
void VideoAdManager_MainMenu::showVideoAd() { VideoAdManager::showVideoAd(); }

void VideoAdManager_MainMenu::Register(Registry& registry) {
  registry.Class<VideoAdManager_MainMenu>("VideoAdManager_MainMenu")
      .Field("hasShownAdOneTime", &VideoAdManager_MainMenu::hasShownAdOneTime)
      .Operation("showVideoAd", &VideoAdManager_MainMenu::showVideoAd);
}

}  // namespace centurion
