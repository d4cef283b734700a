// The window's frame-time figures.

#if defined(CENTURION_DESKTOP_BUILT)

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "desktop/FrameStats.h"

namespace centurion::desktop {
namespace {

TEST(FrameStatsTest, PercentilesInterpolateBetweenSortedFrames) {
  EXPECT_DOUBLE_EQ(FrameStats::Percentile({}, 0.5), 0.0);
  EXPECT_DOUBLE_EQ(FrameStats::Percentile({5, 1, 3}, 0.5), 3.0);
  // With an even count the middle falls between the sorted 2 and 3, hence 2.5.
  EXPECT_DOUBLE_EQ(FrameStats::Percentile({4, 1, 2, 3}, 0.5), 2.5);
  std::vector<double> frames(100, 10.0);
  frames[37] = 500.0;
  EXPECT_DOUBLE_EQ(FrameStats::Percentile(frames, 0.5), 10.0);
  // The slow frame sorts last, so taking the 99th of the 100 sorted frames would still give 10;
  // only a share of the last one lifts it.
  EXPECT_GT(FrameStats::Percentile(frames, 0.99), 10.0);
}

}  // namespace
}  // namespace centurion::desktop

#endif
