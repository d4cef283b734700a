#pragma once
// Video advertisements.
//
// A result handler is called exactly once, on the game thread, at the routine
// step of the next frame, at any time scale; it is dropped if its owner is gone.
// One video is shown at a time: a show asked for while another awaits its result
// is refused (false, and its handler is never called), so one press cannot be
// paid twice.

#include <functional>
#include <string>

#include "platform/Widgets.h"

namespace centurion {

enum class ShowResult { Failed, Skipped, Finished };

class AdsService {
 public:
  virtual ~AdsService() = default;

  virtual bool IsInitialized() const = 0;
  virtual void Initialize(const std::string& gameId) = 0;
  // The default placement ("video").
  virtual bool IsReady() const = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  // True when the show started.
  virtual bool Show(const std::string& placement) = 0;
  virtual bool Show(const std::string& placement, LifeToken owner,
                    std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace centurion
