#pragma once
// Video advertisements.
//
// A result handler is called exactly once, on the game thread, at the routine
// step of the next frame, at any time scale; it is dropped if its owner is gone.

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
  virtual void Show(const std::string& placement) = 0;
  virtual void Show(const std::string& placement, LifeToken owner,
                    std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace centurion
