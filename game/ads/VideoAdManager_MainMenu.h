#pragma once
// The main menu's interstitial: on its first frame tick the component schedules
// one showVideoAd 2 s of scaled game time later. The flag belongs to the
// component, so every new load of its scene schedules one more; a video that is
// not ready at that moment is simply not shown in that visit.

#include "platform/Component.h"

namespace centurion {

class Registry;

class VideoAdManager_MainMenu : public Component {
 public:
  void Update() override;

  void showVideoAd();

  static void Register(Registry& registry);

 private:
  bool hasShownAdOneTime = false;
};

}  // namespace centurion
