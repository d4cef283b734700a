// Which links leave the game, and the reason given for each one refused.

#include <gtest/gtest.h>

#include <string>

#include "runtime/WebLink.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

// A table pairs links with the exact refusal text that WebLinkRefusal gives, where an empty text
// means the link may open. A second test sends a bad link through the world and checks that it is
// logged as an error and not recorded as opened.
TEST(WebLinkTest, ARefusedLinkIsRefusedForWhatIsWrongWithIt) {
  struct Case {
    const char* url;
    const char* reason;  // empty: openable
  };
  // The scheme matches in either case, and a wrong scheme outranks other faults: the link with a
  // leading space is refused for its scheme, not for the space. The byte 0x7f counts as a control
  // character just like a newline.
  const Case cases[] = {
      {"https://example.com/game", ""},
      {"HTTP://example.com", ""},
      {"https://example.com/a%20b", ""},
      {"https://example.com/a b", "refused to open a link that holds a space (a link writes it as %20)"},
      {"https://a.b/\nrm", "refused to open a link that holds a control character"},
      {"http://x\x7fy", "refused to open a link that holds a control character"},
      {"https://", "refused to open a link with nothing after https://"},
      {"http://", "refused to open a link with nothing after http://"},
      {"ftp://example.com", "refused to open a link that is not an http or https address"},
      {"javascript:alert(1)", "refused to open a link that is not an http or https address"},
      {" https://example.com", "refused to open a link that is not an http or https address"},
      {"", "refused to open a link that is not an http or https address"},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::WebLinkRefusal(c.url), c.reason) << c.url;
}

class WebLinkWorldTest : public GameFixture {};

TEST_F(WebLinkWorldTest, TheGameSaysWhyALinkWithASpaceStaysClosed) {
  // The refusal text must match the table's wording exactly, since the log check compares the same
  // sentence.
  world().OpenURL("https://example.com/more games");
  EXPECT_TRUE(world().openedUrls().empty());
  EXPECT_TRUE(Logged(LogLevel::Error, "refused to open a link that holds a space (a link writes it as %20)"));
}

}  // namespace
}  // namespace centurion::test
