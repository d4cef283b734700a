/*
 * Holds the text layer of the driver to exact spellings in both directions. Floats go out through
 * FormatFloat and JsonText and come back through ParseFloat32, so a value printed by one must be
 * read unchanged by the other. JsonText's output is compared character by character, and for
 * non-finite floats and odd strings it is also fed to the plain nlohmann parser to prove it is
 * still JSON. The last test covers the word parsers alone, with accepted and refused input. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/common/Json.h"
#include "apps/common/Numbers.h"

namespace centurion::drive {
namespace {

// Floats as the tools print them (FormatFloat) and as answers carry them.
TEST(JsonTest, FloatsPrintShortestRoundTripWithAFractionMark) {
  const std::vector<std::pair<float, std::string>> cases = {
      {165.f, "165.0"},
      {1.f / 60.f, "0.016666668"},
      {0.1f, "0.1"},
      {0.f, "0.0"},
      {-0.f, "-0.0"},
      {-2.5f, "-2.5"},
      {1e20f, "1e+20"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(FormatFloat(value), text);
    // JSON has no literal for NaN or the infinities, so these go out as the same text in quotes,
    // while 165.f stays a bare 165.0.
    const std::string answer = std::isfinite(value) ? text : "\"" + text + "\"";
    EXPECT_EQ(JsonText(Json(value)), answer);
  }
  // The world's clocks are doubles; answers carry them as the game's floats.
  EXPECT_EQ(JsonText(Json(1.0 / 60.0)), "0.016666668");
}

// Walks about 1,800 positive finite floats, from the smallest subnormal up to just below infinity
// (0x7f800000). The odd step changes the low mantissa bits too, where a printer that drops a digit
// would show.
TEST(JsonTest, EveryPrintedFloatReadsBackAsTheSameFloat) {
  // A spread of bit patterns, not only "nice" values.
  for (std::uint32_t bits = 0x00000001u; bits < 0x7f800000u; bits += 0x00123457u) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    for (const std::string& text : {FormatFloat(value), JsonText(Json(value))}) {
      const auto back = ParseFloat32(text);
      ASSERT_TRUE(back) << text;
      // Plain equality is enough here, because the range holds neither NaN, which equals nothing,
      // nor zero, whose sign equality would hide.
      EXPECT_EQ(*back, value) << text;
    }
  }
}

TEST(JsonTest, NonFiniteFloatsAreStringsAndTheDocumentStaysValid) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Json answer{{"ok", true}};
  answer["list"] = Json::array({nan, -std::numeric_limits<float>::infinity(), 2.f});
  answer["health"] = std::numeric_limits<double>::infinity();
  const std::string text = JsonText(answer);
  EXPECT_EQ(text, R"({"ok":true,"list":["NaN","-Infinity",2.0],"health":"Infinity"})");
  EXPECT_FALSE(nlohmann::json::parse(text, nullptr, false).is_discarded());
}

TEST(JsonTest, StringsAreEscapedAndValidUtf8) {
  using namespace std::string_literals;
  const std::string replacement = "\xef\xbf\xbd";  // U+FFFD
  // A cut-off but well-begun sequence becomes one replacement character, while bytes that fit no
  // valid sequence get one each: E2 82 gives one, C0 AF two, ED A0 80 three.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", R"("plain")"},
      {"quote \" and \\", R"("quote \" and \\")"},
      {"line\nbreak\ttab", R"("line\nbreak\ttab")"},
      {"nul\0x"s, R"("nul\u0000x")"},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},                                         // valid UTF-8 stays
      {"bad\xff", "\"bad" + replacement + "\""},                                  // a stray byte
      {"cut\xe2\x82", "\"cut" + replacement + "\""},                              // a truncated sequence
      {"\xc0\xaf", "\"" + replacement + replacement + "\""},                      // an overlong form
      {"\xed\xa0\x80!", "\"" + replacement + replacement + replacement + "!\""},  // a surrogate
  };
  for (const auto& [input, expected] : cases) {
    const std::string text = JsonText(Json(input));
    EXPECT_EQ(text, expected);
    EXPECT_FALSE(nlohmann::json::parse(text, nullptr, false).is_discarded()) << text;
  }
}

TEST(JsonTest, ObjectsKeepTheirOrderAndAKeyOnce) {
  Json answer{{"ok", true}};
  answer["b"] = -3;
  answer["a"] = nullptr;
  // Assigning b again keeps its first place, before a. The value 2^40 does not fit in 32 bits, so
  // a narrowed number would show in the text.
  answer["b"] = std::int64_t{1} << 40;
  EXPECT_EQ(JsonText(answer), R"({"ok":true,"b":1099511627776,"a":null})");
}

TEST(NumbersTest, WordsToNumbers) {
  EXPECT_EQ(ParseInt32("42"), 42);
  EXPECT_EQ(ParseInt32("+7"), 7);
  // The lowest value has a magnitude one above the highest, so 2147483648 is accepted with a minus
  // sign and refused without one.
  EXPECT_EQ(ParseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
  for (const char* bad : {"", "+", "-", "2147483648", "1.0", " 1", "1 ", "0x10", "+-1", "++1", "1e3",
                          "99999999999999999999999"})
    EXPECT_FALSE(ParseInt32(bad)) << bad;

  EXPECT_EQ(ParseFloat32("0.5"), 0.5f);
  EXPECT_EQ(ParseFloat32("-1e3"), -1000.f);
  EXPECT_EQ(ParseFloat32(".25"), 0.25f);
  EXPECT_EQ(ParseFloat32("3"), 3.f);
  // Unlike an int, a float out of range is not refused: too large becomes an infinity of the same
  // sign, too small becomes zero.
  EXPECT_EQ(ParseFloat32("1e39"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseFloat32("-1e400"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseFloat32("1e-400"), 0.f);
  EXPECT_TRUE(std::isnan(*ParseFloat32("NaN")));
  EXPECT_EQ(ParseFloat32("-Infinity"), -std::numeric_limits<float>::infinity());
  for (const char* bad : {"", "abc", "1.0f", "1,5", "--1", "e5", "1e", "0x1p3", " 2"})
    EXPECT_FALSE(ParseFloat32(bad)) << bad;

  EXPECT_EQ(ParseBool("true"), true);
  EXPECT_EQ(ParseBool("false"), false);
  EXPECT_FALSE(ParseBool("yes"));
}

}  // namespace
}  // namespace centurion::drive
