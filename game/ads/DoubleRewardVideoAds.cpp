/*
 * Offers a rewarded video and pays for it when the result comes back. Show2xRewardedAd hands the
 * service a callback into HandleShowResult, which clears the pending flag, pays only for a
 * finished video and saves; the registry reaches the same handler through a result word.
 */
#include "game/ads/DoubleRewardVideoAds.h"

#include "game/ads/RewardedResult.h"
#include "game/state/Saturating.h"
#include "game/state/SavedVariables.h"
#include "game/state/Variables.h"
#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {

void DoubleRewardVideoAds::Show2xRewardedAd() {
  // A press while this button's video awaits its result would pay twice.
  if (showPending_ || !ads().IsReady("rewardedVideo")) return;
  showPending_ =
      ads().Show("rewardedVideo", lifeToken(), [this](ShowResult result) { HandleShowResult(result); });
}

void DoubleRewardVideoAds::HandleShowResult(ShowResult result) {
  showPending_ = false;
  if (!ReportShowResult(result)) return;
  // The doubled amount is money the player has: the added part is credited too.
  const std::int32_t before = Variables::playerMoneyGained;
  // A gain of 300 with a balance of 1000 becomes 600 and 1300. The credit is the difference after
  // the limit, so a gain of 2000000000 stops at 2147483647 and adds just 147483647.
  Variables::playerMoneyGained = SaturatingMul(before, 2);
  Variables::playerMoney =
      SaturatingAdd(Variables::playerMoney, static_cast<std::int64_t>(Variables::playerMoneyGained) - before);
  if (DoubleMoneyButton) DoubleMoneyButton->SetActive(false);
  SavedVariables::SaveVariables();
}

// An unknown word is logged and leaves the pending flag as it was.
void DoubleRewardVideoAds::HandleShowResultNamed(std::string result) {
  if (const auto parsed = ShowResultNamed(result))
    HandleShowResult(*parsed);
  else
    LogError("HandleShowResult: '" + result + "' is not failed, skipped or finished");
}

void DoubleRewardVideoAds::Register(Registry& registry) {
  registry.Class<DoubleRewardVideoAds>("DoubleRewardVideoAds")
      .Field("DoubleMoneyButton", &DoubleRewardVideoAds::DoubleMoneyButton)
      .Operation("Show2xRewardedAd", &DoubleRewardVideoAds::Show2xRewardedAd)
      .Operation("HandleShowResult", &DoubleRewardVideoAds::HandleShowResultNamed);
}

}  // namespace centurion
