/*
 * Collects frame timings in three parallel vectors and reduces them to medians and 99th
 * percentiles. Add appends one sample to each vector, Compute and Summary work the figures out
 * afresh from all samples, and Reset starts a new measurement.
 */
#include "desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace centurion::desktop {

void FrameStats::Add(double frameMs, double renderMs) {
  frame_.push_back(frameMs);
  render_.push_back(renderMs);
  logic_.push_back(std::max(0.0, frameMs - renderMs));
}

// Sorts its own copy, so the stored samples keep their order, then interpolates between the two
// nearest ranks. For 10, 20, 30, 40 and fraction 0.5 the rank is 1.5, which gives 25.
double FrameStats::Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const double rank = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size() - 1);
  const auto lo = static_cast<std::size_t>(std::floor(rank));
  // With the rank on the last sample, hi stays on it too instead of passing the end.
  const auto hi = std::min(values.size() - 1, lo + 1);
  return values[lo] + (values[hi] - values[lo]) * (rank - static_cast<double>(lo));
}

FrameStats::Figures FrameStats::Compute() const {
  return {frame_.size(),
          Percentile(frame_, 0.5),
          Percentile(frame_, 0.99),
          Percentile(render_, 0.5),
          Percentile(render_, 0.99),
          Percentile(logic_, 0.5),
          Percentile(logic_, 0.99)};
}

void FrameStats::Reset() {
  frame_.clear();
  render_.clear();
  logic_.clear();
}

std::string FrameStats::Summary() const {
  char text[320];
  std::snprintf(text, sizeof text,
                "frames %zu: frame median %.2f ms, p99 %.2f ms; render median %.2f ms, p99 %.2f ms; "
                "logic median %.2f ms, p99 %.2f ms",
                frame_.size(), Percentile(frame_, 0.5), Percentile(frame_, 0.99), Percentile(render_, 0.5),
                Percentile(render_, 0.99), Percentile(logic_, 0.5), Percentile(logic_, 0.99));
  return text;
}

}  // namespace centurion::desktop
