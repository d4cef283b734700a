#include "game/ads/RewardedVideoAds.h"

#include "game/ads/RewardedResult.h"
#include "game/state/Saturating.h"
#include "game/state/SavedVariables.h"
#include "game/state/Variables.h"
#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {

void RewardedVideoAds::ShowRewardedAd() {
  // A press while this button's video awaits its result would pay twice.
  if (showPending_ || !ads().IsReady("rewardedVideo")) return;
  showPending_ =
      ads().Show("rewardedVideo", lifeToken(), [this](ShowResult result) { HandleShowResult(result); });
}

void RewardedVideoAds::HandleShowResult(ShowResult result) {
  showPending_ = false;
  if (!ReportShowResult(result)) return;
  Variables::playerMoney = SaturatingAdd(Variables::playerMoney, kReward);
  // Saved at once: a panel that loads the stored variables before the scene's next
  // save would otherwise take the reward back.
  SavedVariables::SaveVariables();
}

void RewardedVideoAds::HandleShowResultNamed(std::string result) {
  if (const auto parsed = ShowResultNamed(result))
    HandleShowResult(*parsed);
  else
    LogError("HandleShowResult: '" + result + "' is not failed, skipped or finished");
}

void RewardedVideoAds::Register(Registry& registry) {
  registry.Class<RewardedVideoAds>("RewardedVideoAds")
      .Operation("ShowRewardedAd", &RewardedVideoAds::ShowRewardedAd)
      .Operation("HandleShowResult", &RewardedVideoAds::HandleShowResultNamed);
}

}  // namespace centurion
