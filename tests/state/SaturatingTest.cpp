// Money, counts and experience stop at the int32 limits instead of wrapping.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/state/Saturating.h"

namespace centurion {
namespace {

// Checks 32-bit add, subtract and multiply at and beyond both limits, where the result must stop
// at the nearer limit. Add and subtract take a 64-bit second operand.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

TEST(SaturatingTest, AddAndSubStopAtTheLimits) {
  struct Case {
    std::int32_t a;
    std::int64_t b;
    std::int32_t sum;
    std::int32_t difference;
  };
  const Case cases[] = {
      {100, 45, 145, 55},
      {kMax - 10, 1000, kMax, kMax - 1010},
      {kMax, 1, kMax, kMax - 1},
      {kMin, -1, kMin, kMin + 1},
      {kMin + 5, 10, kMin + 15, kMin},
      {0, kMax64, kMax, kMin},
      {0, kMin64, kMin, kMax},
      {kMin, kMin64, kMin, kMax},
      {kMax, kMax64, kMax, kMin},
      {-5, 5, 0, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference);
  }
}

TEST(SaturatingTest, MulStopsAtTheLimits) {
  EXPECT_EQ(SaturatingMul(250, 2), 500);
  EXPECT_EQ(SaturatingMul(0, 2), 0);
  // 1073741824 times 2 is 2^31, one past kMax. Negating kMin gives the same value.
  EXPECT_EQ(SaturatingMul(kMax / 2 + 1, 2), kMax);
  EXPECT_EQ(SaturatingMul(kMin / 2 - 1, 2), kMin);
  EXPECT_EQ(SaturatingMul(kMin, -1), kMax);
}

}  // namespace
}  // namespace centurion
