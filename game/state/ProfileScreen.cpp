/*
 * Draws the profile from the shared player variables and applies the reward for a kill to them.
 * GrantKillExperience only changes memory; its result tells the calling screen whether to save.
 */
#include "game/state/ProfileScreen.h"

#include <cstdint>
#include <cstdio>

#include "game/state/Saturating.h"
#include "game/state/Variables.h"
#include "platform/Services.h"

namespace centurion::profile_screen {
namespace {

constexpr std::int32_t kMinGain = 5;
constexpr std::int32_t kGainLimit = 200;  // exclusive

}  // namespace

std::string FormatFloat(float value) {
  char buffer[32];
  // Seven significant digits hide float noise, so a speed of 3.3f prints as 3.3 and not
  // 3.29999995. The longest result, with sign and exponent, fits easily in 32 bytes.
  const int n = std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0u);
}

void DrawProfileRows() {
  Gui& ui = gui();
  ui.BeginHorizontal();
  ui.Label("Player Name: ");
  Variables::playerName = ui.TextField(Variables::playerName);
  ui.EndHorizontal();
  ui.Label("Player Level: " + std::to_string(Variables::playerLevel));
  ui.Label("Player Experience: " + std::to_string(Variables::playerExpereience) + " / " +
           std::to_string(Variables::playerExpereinceTillNextLevel));
  ui.Label("");
  ui.Label("Stats");
  ui.Label("-------");
  ui.Label("Move Speed: " + FormatFloat(Variables::moveSpeed));
  ui.Label("Attack Speed: " + FormatFloat(Variables::attackSpeed));
}

bool GrantKillExperience() {
  const std::int32_t gain = engine().RandomRange(kMinGain, kGainLimit);
  // Copied first because both the remainder and the next threshold are computed from the old
  // value.
  const std::int32_t threshold = Variables::playerExpereinceTillNextLevel;
  // In 64 bits, so that a sum past the int32 limit still levels up with its remainder;
  // only the result is clamped.
  const std::int64_t total = std::int64_t{Variables::playerExpereience} + gain;
  if (total < threshold) {
    Variables::playerExpereience = SaturateToInt32(total);
    return false;
  }
  Variables::playerLevel = SaturatingAdd(Variables::playerLevel, 1);
  // With experience 90, threshold 100 and gain 150 the total is 240: the level rises by one, 140
  // carries over and the threshold becomes 200. A carry that still reached the new threshold would
  // wait for the next kill.
  Variables::playerExpereience = SaturateToInt32(total - threshold);
  Variables::attackSpeed += 0.3f;
  Variables::moveSpeed += 0.1f;
  Variables::playerExpereinceTillNextLevel = SaturatingMul(threshold, 2);
  return true;
}

}  // namespace centurion::profile_screen
