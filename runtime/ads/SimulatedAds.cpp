#include "runtime/ads/SimulatedAds.h"

namespace centurion::rt {

const char* const SimulatedAds::kPlacements[2] = {"video", "rewardedVideo"};

void SimulatedAds::Initialize(const std::string& gameId) {
  if (initialized_) return;
  initialized_ = true;
  initializedAt_ = world_.unscaledTime();
  gameId_ = gameId;
}

bool SimulatedAds::IsReady(const std::string& placement) const {
  if (!initialized_) return false;
  if (auto it = readyFlags_.find(placement); it != readyFlags_.end()) return it->second;
  const bool known = placement == kPlacements[0] || placement == kPlacements[1];
  return known && world_.unscaledTime() - initializedAt_ >= kReadyDelay - 1e-9;
}

void SimulatedAds::Show(const std::string& placement) { ++shows_[placement]; }

void SimulatedAds::Show(const std::string& placement, LifeToken owner,
                        std::function<void(ShowResult)> onResult) {
  ++shows_[placement];
  const ShowResult result = result_;
  world_.PostToNextFrame(std::move(owner), [onResult = std::move(onResult), result] { onResult(result); });
}

}  // namespace centurion::rt
