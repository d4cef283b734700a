// The desktop's generated sounds: every clip name sounds, within range, the same
// each time, and its kind follows the name.

#if defined(CENTURION_DESKTOP_BUILT)

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "desktop/FrameStats.h"
#include "desktop/SoundBank.h"

namespace centurion::desktop {
namespace {

// Each clip name must map to its expected kind, and "Whatever", which matches no named kind, still
// gets an audible Blip.
TEST(SoundBankTest, EveryClipIsAudibleBoundedAndStable) {
  using Kind = SoundBank::Kind;
  struct Case {
    const char* clip;
    Kind kind;
  };
  const Case cases[] = {
      {"BackgroundMusic", Kind::Music},      {"HeadShot", Kind::HeadShot},  {"GunFire", Kind::Shot},
      {"GrenadeExplosion", Kind::Explosion}, {"ButtonClick", Kind::Click},  {"MissionStart", Kind::Start},
      {"EnemyVoice", Kind::Voice},           {"GrenadeThrow", Kind::Throw}, {"Whatever", Kind::Blip}};
  SoundBank bank;
  for (const Case& c : cases) {
    EXPECT_EQ(SoundBank::KindOf(c.clip), c.kind) << c.clip;
    auto samples = bank.Get(c.clip);
    ASSERT_FALSE(samples->empty()) << c.clip;
    float peak = 0.f;
    for (float s : *samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.05f) << c.clip << " is silent";
    EXPECT_LE(peak, 1.f) << c.clip;
    // A second bank has nothing stored from the first, so equal samples show that the sound
    // depends on the clip name alone.
    SoundBank other;
    EXPECT_EQ(*other.Get(c.clip), *samples) << c.clip << " sounds different each time";
  }
  EXPECT_EQ(bank.Get("BackgroundMusic")->size(), static_cast<std::size_t>(4 * SoundBank::kRate));
}

// Input may be unsorted, and an empty list gives 0. Halfway through 1, 2, 3, 4 is position 0.5 * 3
// = 1.5, hence 2.5.
TEST(FrameStatsTest, PercentilesInterpolateBetweenSortedFrames) {
  EXPECT_DOUBLE_EQ(FrameStats::Percentile({}, 0.5), 0.0);
  EXPECT_DOUBLE_EQ(FrameStats::Percentile({5, 1, 3}, 0.5), 3.0);
  EXPECT_DOUBLE_EQ(FrameStats::Percentile({4, 1, 2, 3}, 0.5), 2.5);
  std::vector<double> frames(100, 10.0);
  // Sorted, the slow frame is last. Position 0.99 * 99 = 98.01 lies just past the last 10, so only
  // interpolation lifts the result above 10.
  frames[37] = 500.0;
  EXPECT_DOUBLE_EQ(FrameStats::Percentile(frames, 0.5), 10.0);
  EXPECT_GT(FrameStats::Percentile(frames, 0.99), 10.0);
}

}  // namespace
}  // namespace centurion::desktop

#endif
