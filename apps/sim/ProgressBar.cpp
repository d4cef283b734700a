/*
 * Turns counts of finished runs and missions into one terminal line that is redrawn in place.
 * Update limits how often it draws and writes the text that Line builds. drawn_ tells whether a
 * line is standing, so Clear, which the destructor also calls, writes nothing when there is none.
 */
#include "apps/sim/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace centurion::sim {
namespace {

constexpr int kBarWidth = 30;
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

// Rounds to whole seconds and shows hours only when needed: 59.6 gives "1:00", 3725 gives
// "1:02:05".
std::string Clock(double seconds) {
  const long whole = std::lround(std::max(seconds, 0.0));
  char text[32];
  if (whole >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace

ProgressBar::ProgressBar(std::ostream& out, bool shown, int runs)
    : out_(out), shown_(shown), runs_(runs), start_(std::chrono::steady_clock::now()) {}

ProgressBar::~ProgressBar() { Clear(); }

std::string ProgressBar::Line(int runs, int runsDone, int missionsDone, int missionsTotal,
                              double elapsedSeconds) {
  // With no missions to play the bar counts as full, which also avoids dividing by zero.
  const double share = missionsTotal > 0 ? std::clamp(double(missionsDone) / missionsTotal, 0.0, 1.0) : 1.0;
  const int filled = static_cast<int>(share * kBarWidth);
  std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(kBarWidth - filled), '.') + "] ";
  if (runs > 1)
    line += std::to_string(runsDone) + "/" + std::to_string(runs) + " runs";
  else
    line += std::to_string(missionsDone) + "/" + std::to_string(missionsTotal) + " missions";
  // The pace so far says how long the rest takes; nothing to say before the first mission.
  if (missionsDone > 0 && share < 1.0)
    line += ", about " + Clock(elapsedSeconds * (1.0 - share) / share) + " left";
  return line;
}

void ProgressBar::Update(int runsDone, int missionsDone, int missionsTotal) {
  if (!shown_) return;
  const auto now = std::chrono::steady_clock::now();
  // The first and the final state skip the time limit.
  if (drawn_ && now - lastDraw_ < kRedrawEvery && missionsDone < missionsTotal) return;
  lastDraw_ = now;
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  out_ << "\r\033[K" << Line(runs_, runsDone, missionsDone, missionsTotal, elapsed) << std::flush;
  drawn_ = true;
}

void ProgressBar::Clear() {
  if (drawn_) out_ << "\r\033[K" << std::flush;
  drawn_ = false;
}

}  // namespace centurion::sim
