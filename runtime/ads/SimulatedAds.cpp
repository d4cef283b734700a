/*
 * Holds a show with a handler open across frames: Accept gates both Show overloads, the one taking
 * a handler raises awaitingResult_, and the closure it posts to the world lowers it again.
 */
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
  // Once initialised, an explicit flag wins over the delay, even for a placement outside
  // kPlacements.
  if (auto it = readyFlags_.find(placement); it != readyFlags_.end()) return it->second;
  const bool known = placement == kPlacements[0] || placement == kPlacements[1];
  // Initialised at unscaled time 2.0, a known placement is ready from 2.5; the 1e-9 absorbs
  // rounding.
  return known && world_.unscaledTime() - initializedAt_ >= kReadyDelay - 1e-9;
}

bool SimulatedAds::Accept(const std::string& placement) {
  if (!awaitingResult_) return true;
  world_.Log(LogLevel::Warning,
             "Ads: the show of '" + placement + "' is refused: another video awaits its result");
  return false;
}

bool SimulatedAds::Show(const std::string& placement) {
  if (!Accept(placement)) return false;
  ++shows_[placement];
  return true;
}

bool SimulatedAds::Show(const std::string& placement, LifeToken owner,
                        std::function<void(ShowResult)> onResult) {
  if (!Accept(placement)) return false;
  ++shows_[placement];
  awaitingResult_ = true;
  // Copied now, so a later SetNextResult cannot change this show's outcome.
  const ShowResult result = result_;
  world_.PostToNextFrame(life_, [this, owner = std::move(owner), onResult = std::move(onResult), result] {
    // Lowered before the handler runs, so the handler may start another show.
    awaitingResult_ = false;
    if (!owner.expired()) onResult(result);
  });
  return true;
}

}  // namespace centurion::rt
