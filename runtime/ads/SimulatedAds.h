#pragma once
// The simulated ads service of the headless runtime.
//
// Placements "video" (the default) and "rewardedVideo". A placement is ready when
// the service is initialised and its flag is set; after initialisation both flags
// turn on 0.5 s of unscaled time later unless set explicitly. A show leaves
// readiness as it is. A result handler runs once, at the routine step of the next
// frame, at any time scale, and is dropped if its owner is gone; shows with a
// handler report "finished" until told otherwise. Until that result is delivered
// (or dropped) every placement reports not ready, so the game's own path for a
// video that is not ready decides; a show asked for all the same is refused with a
// warning line. The game identifier is kept but never logged.
//
// With video timing (the window, where a player watches), a shown video plays for
// its length instead: it ends when its watcher reports it over (EndVideo), finished
// once the length has passed or skipped once it may be skipped, and its result then
// arrives at the next frame's routine step as above; a skipped video has the skipped
// result, so no reward. While a video plays, and for the load delay after it ends,
// no placement is ready, as a real service that fetches its next video. Without
// timing (the driver, the simulator, the tests) videos end at once, as before.

#include <map>
#include <memory>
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
  bool Show(const std::string& placement) override;
  bool Show(const std::string& placement, LifeToken owner, std::function<void(ShowResult)> onResult) override;

  struct VideoTiming {
    double lengthSeconds = 15.0;
    double skippableAfter = 5.0;
    double loadDelaySeconds = 10.0;
  };
  // The video playing now, for the window's card.
  struct Playing {
    std::string placement;
    double startedAt = 0.0;  // unscaled seconds
    bool rewarded = false;   // shown with a result handler
  };
  void SetVideoTiming(std::optional<VideoTiming> timing) { timing_ = timing; }
  const std::optional<VideoTiming>& videoTiming() const { return timing_; }
  const std::optional<Playing>& playing() const { return playing_; }
  // Ends the playing video: skipped, once it may be skipped; else finished, once its
  // length has passed. False (and it plays on) otherwise.
  bool EndVideo(bool skipped);

  // Test and driver controls.
  void SetReady(const std::string& placement, bool ready) { readyFlags_[placement] = ready; }
  void SetNextResult(ShowResult result) { result_ = result; }
  const std::map<std::string, int>& shows() const { return shows_; }
  // True while a shown video's result has not been delivered yet.
  bool awaitingResult() const { return awaitingResult_; }
  static const char* const kPlacements[2];

 private:
  // False, with a warning line, while another video awaits its result.
  bool Accept(const std::string& placement);
  void Deliver(LifeToken owner, std::function<void(ShowResult)> onResult, ShowResult result);

  World& world_;
  // Outlives no one: the delivery that ends a show is tied to the service, not to
  // the handler's owner, so a dropped handler still frees the service.
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
  bool awaitingResult_ = false;
  bool initialized_ = false;
  double initializedAt_ = 0.0;
  std::string gameId_;
  std::map<std::string, bool> readyFlags_;
  std::map<std::string, int> shows_;
  ShowResult result_ = ShowResult::Finished;
  std::optional<VideoTiming> timing_;
  std::optional<Playing> playing_;
  LifeToken playingOwner_;
  std::function<void(ShowResult)> playingHandler_;
  double loadedAt_ = 0.0;  // unscaled seconds from which the next video is ready
};

}  // namespace centurion::rt
