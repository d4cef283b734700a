// What the page tells the game at start: a word it does not know, or a value out of
// range, leaves the default instead of stopping the game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/src/PageOptions.h"

namespace centurion::web {
namespace {

TEST(PageOptions, ThePagesWordsAndBadValuesLeftAlone) {
  const PageOptions phone = ParsePageOptions(
      {"--dpi", "420", "--safe-area", "132,0,48.5,63", "--touch", "--drive", "--later-option"});
  EXPECT_TRUE(phone.touch);
  EXPECT_TRUE(phone.drive);
  EXPECT_EQ(phone.dpi, 420.f);
  EXPECT_EQ(phone.safeInsets.x, 132.f);
  EXPECT_EQ(phone.safeInsets.w, 48.5f);
  EXPECT_EQ(phone.safeInsets.h, 63.f);

  const std::vector<std::vector<std::string>> bad = {{"--dpi", "-1"},
                                                     {"--dpi", "nan"},
                                                     {"--dpi", "1e9"},
                                                     {"--dpi"},
                                                     {"--safe-area", "1,2,3"},
                                                     {"--safe-area", "1,2,3,4,5"},
                                                     {"--safe-area", "1,2,x,4"},
                                                     {"--safe-area", "1,2,-3,4"}};
  for (const auto& words : bad) {
    const PageOptions o = ParsePageOptions(words);
    EXPECT_EQ(o.dpi, 0.f) << words[0];
    EXPECT_EQ(o.safeInsets.x + o.safeInsets.y + o.safeInsets.w + o.safeInsets.h, 0.f) << words[0];
  }
  EXPECT_FALSE(ParsePageOptions({}).touch);
}

}  // namespace
}  // namespace centurion::web
