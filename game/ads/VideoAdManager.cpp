/*
 * Requests a video without passing a result handler, so callers learn nothing of its outcome; the
 * log line appears only when Show reports success.
 */
#include "game/ads/VideoAdManager.h"

#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {

void VideoAdManager::showVideoAd() {
  if (!ads().IsReady()) return;
  if (ads().Show("video")) LogInfo("Showing the video ad.");
}

void VideoAdManager::Register(Registry& registry) {
  registry.Class<VideoAdManager>("VideoAdManager")
      .Field("hasShownAdOneTime", &VideoAdManager::hasShownAdOneTime)
      .StaticOperation("showVideoAd", &VideoAdManager::showVideoAd);
}

}  // namespace centurion
