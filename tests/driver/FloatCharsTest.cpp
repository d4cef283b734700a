// The portable float conversions (the web build's) against the standard library's.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "apps/common/FloatChars.h"

namespace centurion {
namespace {

// Checks two hand-written float conversions against reference versions, so no expected result is
// written down here. One test turns floats into text and compares the texts; its inputs are chosen
// values plus bit patterns that FromBits turns into floats. The other reads texts and compares how
// much was used, the error and the number.
float FromBits(std::uint32_t bits) {
  float value = 0.f;
  // Copying the bytes keeps the bit pattern exactly, where a pointer cast would break the aliasing
  // rules: bits 1 become the smallest denormal, about 1.4e-45.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(FloatCharsTest, PortableTextIsTheStandardShortestText) {
  std::vector<float> values = {1.f,
                               0.1f,
                               100000.f,
                               1e-5f,
                               123456.7f,
                               1e16f,
                               1.5e15f,
                               1e20f,
                               3e-3f,
                               0.001f,
                               12345678.f,
                               16777216.f,
                               1e-45f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               -2.5f,
                               -0.f,
                               0.f,
                               1.f / 3.f,
                               1.f / 60.f,
                               1234.5678f,
                               9999999.f,
                               1e7f};
  // A sweep over the whole range by bit pattern: every exponent, many mantissas.
  for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 0x00012345u) values.push_back(FromBits(bits));
  // The sweep added about 28,700 values, some 112 for each exponent, and stopped below 0x7f800000,
  // which is infinity. It yields positive floats only, so negative ones come from the list above.
  for (const float value : values) {
    // Comparing text rather than floats tells -0 from 0, which compare equal as numbers. The bits
    // in the message identify the failing float exactly.
    EXPECT_EQ(PortableToChars(value), ToChars(value)) << "bits " << std::hex << [&] {
      std::uint32_t b = 0;
      std::memcpy(&b, &value, sizeof b);
      return b;
    }();
  }
}

TEST(FloatCharsTest, PortableReadingIsTheStandardReading) {
  // Many of these stop being a number partway, such as "1e+" or "12abc"; others lie at or beyond
  // the limits of float or double.
  const std::vector<std::string> texts = {"12",
                                          "1.5",
                                          ".5",
                                          "5.",
                                          "1e5",
                                          "1E-3",
                                          "1.25e+2",
                                          "1e",
                                          "1e+",
                                          "2ex",
                                          "1.2.3",
                                          "0x10",
                                          "007",
                                          "1e400",
                                          "1e-400",
                                          "4.9e-324",
                                          "2.2250738585072014e-308",
                                          "123456789012345678901234567890",
                                          "",
                                          ".",
                                          "e5",
                                          "3.4028235677973366e+38",
                                          "0.000001",
                                          "12abc"};
  for (const std::string& text : texts) {
    const DecimalRead portable = PortableFromChars(text);
    const DecimalRead standard = FromChars(text);
    EXPECT_EQ(portable.used, standard.used) << text;
    EXPECT_EQ(portable.error, standard.error) << text;
    // The number counts only after a successful read: for "1e400", which is out of range, just the
    // length and the error must agree.
    if (standard.error == std::errc()) {
      EXPECT_EQ(portable.value, standard.value) << text;
    }
  }
}

}  // namespace
}  // namespace centurion
