#pragma once
// The result screen's double-money video (placement "rewardedVideo"): a video
// watched to the end doubles the money shown as gained in the mission (never the
// balance itself, held at the int32 limit) and hides the button that offered it;
// a skipped or failed one leaves the button up for another try. The reward is
// saved in the handler itself, and presses while the video awaits its result are
// ignored.

#include <string>

#include "platform/AdsService.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace centurion {

class Registry;

class DoubleRewardVideoAds : public Component {
 public:
  GameObject* DoubleMoneyButton = nullptr;

  void Show2xRewardedAd();
  void HandleShowResult(ShowResult result);

  static void Register(Registry& registry);

 private:
  // The registry's form of the handler: "failed", "skipped" or "finished".
  void HandleShowResultNamed(std::string result);

  bool showPending_ = false;
};

}  // namespace centurion
