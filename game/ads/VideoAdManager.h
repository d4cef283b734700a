#pragma once
// Interstitial videos (placement "video") at the end of a mission. showVideoAd is
// static so that the mission controller and the death fade can call it without a
// reference: it shows the video only when the service's default placement is
// ready, and otherwise does nothing, says nothing and does not retry.

#include "platform/Component.h"

namespace centurion {

class Registry;

class VideoAdManager : public Component {
 public:
  static void showVideoAd();

  static void Register(Registry& registry);

 private:
  // Kept for the scene set-up; nothing reads or changes it.
  bool hasShownAdOneTime = false;
};

}  // namespace centurion
