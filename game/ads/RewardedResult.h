#pragma once
// What both reward components do with a show result before paying: the log line
// of each outcome, and the result words the driver and the registry use.

#include <optional>
#include <string_view>

#include "platform/AdsService.h"
#include "platform/Services.h"

namespace centurion {

// Logs the outcome; true only for a video watched to the end, which earns the reward.
inline bool ReportShowResult(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      LogError("The ad failed to be shown.");
      return false;
    case ShowResult::Skipped:
      LogInfo("The ad was skipped before reaching the end.");
      return false;
    case ShowResult::Finished:
      LogInfo("The ad was successfully shown.");
      return true;
  }
  return false;
}

// "failed", "skipped" or "finished"; anything else is nothing.
inline std::optional<ShowResult> ShowResultNamed(std::string_view word) {
  if (word == "failed") return ShowResult::Failed;
  if (word == "skipped") return ShowResult::Skipped;
  if (word == "finished") return ShowResult::Finished;
  return std::nullopt;
}

}  // namespace centurion
