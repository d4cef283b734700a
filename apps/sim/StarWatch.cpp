/*
 * Puts itself in the services while it lives, hands flag writes on to the inner service and keeps
 * the highest star digit seen.
 */
#include "apps/sim/StarWatch.h"

#include <algorithm>

#include "platform/Services.h"

namespace centurion::sim {

StarWatch::StarWatch(LevelService& inner) : inner_(inner), replaced_(services().levels) {
  services().levels = this;
}

StarWatch::~StarWatch() { services().levels = replaced_; }

void StarWatch::SetLevelFlag(const std::string& level, const std::string& flag, bool value) {
  inner_.SetLevelFlag(level, flag, value);
  constexpr std::string_view kStar = "star_";
  // Exactly one character may follow the prefix: "star_3" counts as 3, while "star_10" and
  // "star_0" change nothing.
  if (!value || flag.size() != kStar.size() + 1 || flag.compare(0, kStar.size(), kStar) != 0) return;
  const char digit = flag.back();
  if (digit >= '1' && digit <= '9') stars_ = std::max(stars_, digit - '0');
}

}  // namespace centurion::sim
