/*
 * Stands in for an ads service using only world time, per-placement flags and a settable result.
 * Both Show overloads pass through Accept, and Deliver posts the outcome to the next frame and
 * then frees the service. With timing set, Show only records the video, and EndVideo later passes
 * the stored owner and handler on to Deliver.
 */
#include "runtime/ads/SimulatedAds.h"

#include <utility>

namespace centurion::rt {

const char* const SimulatedAds::kPlacements[2] = {"video", "rewardedVideo"};

void SimulatedAds::Initialize(const std::string& gameId) {
  // A repeated call keeps the first identifier and does not restart the ready delay.
  if (initialized_) return;
  initialized_ = true;
  initializedAt_ = world_.unscaledTime();
  gameId_ = gameId;
}

bool SimulatedAds::IsReady(const std::string& placement) const {
  // While a video awaits its result no other can be shown: every placement says so, and
  // the game's own path for a video that is not ready decides what happens.
  if (!initialized_ || awaitingResult_) return false;
  if (timing_ && (playing_ || world_.unscaledTime() < loadedAt_ - 1e-9)) return false;
  // A flag set by hand wins over both the delay and the list of known placements.
  if (auto it = readyFlags_.find(placement); it != readyFlags_.end()) return it->second;
  const bool known = placement == kPlacements[0] || placement == kPlacements[1];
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
  if (timing_) {
    playing_ = Playing{placement, world_.unscaledTime(), false};
    awaitingResult_ = true;
  }
  return true;
}

bool SimulatedAds::Show(const std::string& placement, LifeToken owner,
                        std::function<void(ShowResult)> onResult) {
  if (!Accept(placement)) return false;
  ++shows_[placement];
  awaitingResult_ = true;
  if (timing_) {
    playing_ = Playing{placement, world_.unscaledTime(), true};
    playingOwner_ = std::move(owner);
    playingHandler_ = std::move(onResult);
    return true;
  }
  Deliver(std::move(owner), std::move(onResult), result_);
  return true;
}

void SimulatedAds::Deliver(LifeToken owner, std::function<void(ShowResult)> onResult, ShowResult result) {
  world_.PostToNextFrame(life_, [this, owner = std::move(owner), onResult = std::move(onResult), result] {
    // Cleared before the handler runs, so the handler itself may show another video.
    awaitingResult_ = false;
    if (onResult && !owner.expired()) onResult(result);
  });
}

bool SimulatedAds::EndVideo(bool skipped) {
  if (!playing_ || !timing_) return false;
  const double played = world_.unscaledTime() - playing_->startedAt;
  // With the default timing a skip is accepted from 5 s and a finish from 15 s; the tiny margin
  // absorbs rounding.
  if (played < (skipped ? timing_->skippableAfter : timing_->lengthSeconds) - 1e-9) return false;
  playing_.reset();
  loadedAt_ = world_.unscaledTime() + timing_->loadDelaySeconds;
  Deliver(std::move(playingOwner_), std::move(playingHandler_), skipped ? ShowResult::Skipped : result_);
  // A moved-from std::function has an unspecified value; emptying it keeps an old handler out of a
  // later show without one.
  playingHandler_ = nullptr;
  return true;
}

}  // namespace centurion::rt
