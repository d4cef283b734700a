#pragma once
// A button's rewarded video (placement "rewardedVideo"): a video watched to the
// end adds 1000 to the player's money, once per video; a skipped or failed one
// pays nothing. The handler belongs to this component and is dropped with it. The
// reward is saved in the handler itself, and presses while the video awaits its
// result are ignored.

#include <cstdint>
#include <string>

#include "platform/AdsService.h"
#include "platform/Component.h"

namespace centurion {

class Registry;

class RewardedVideoAds : public Component {
 public:
  static constexpr std::int32_t kReward = 1000;

  void ShowRewardedAd();
  void HandleShowResult(ShowResult result);

  static void Register(Registry& registry);

 private:
  // The registry's form of the handler: "failed", "skipped" or "finished".
  void HandleShowResultNamed(std::string result);

  bool showPending_ = false;
};

}  // namespace centurion
