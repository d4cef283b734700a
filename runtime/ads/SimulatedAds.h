#pragma once
// The simulated ads service of the headless runtime.
//
// Placements "video" (the default) and "rewardedVideo". A placement is ready when
// the service is initialised and its flag is set; after initialisation both flags
// turn on 0.5 s of unscaled time later unless set explicitly. A show leaves
// readiness as it is. A result handler runs once, at the routine step of the next
// frame, at any time scale, and is dropped if its owner is gone; shows with a
// handler report "finished" until told otherwise. The game identifier is kept
// but never logged.

#include <map>
#include <optional>
#include <string>

#include "platform/AdsService.h"
#include "runtime/World.h"

namespace centurion::rt {

class SimulatedAds final : public AdsService {
 public:
  static constexpr double kReadyDelay = 0.5;

  explicit SimulatedAds(World& world) : world_(world) {}

  bool IsInitialized() const override { return initialized_; }
  void Initialize(const std::string& gameId) override;
  bool IsReady() const override { return IsReady("video"); }
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement) override;
  void Show(const std::string& placement, LifeToken owner, std::function<void(ShowResult)> onResult) override;

  // Test and driver controls.
  void SetReady(const std::string& placement, bool ready) { readyFlags_[placement] = ready; }
  void SetNextResult(ShowResult result) { result_ = result; }
  const std::map<std::string, int>& shows() const { return shows_; }
  static const char* const kPlacements[2];

 private:
  World& world_;
  bool initialized_ = false;
  double initializedAt_ = 0.0;
  std::string gameId_;
  std::map<std::string, bool> readyFlags_;
  std::map<std::string, int> shows_;
  ShowResult result_ = ShowResult::Finished;
};

}  // namespace centurion::rt
