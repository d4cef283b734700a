// Links leave the game only as an argument vector to the opener, and only for http
// and https: shell syntax in a link stays text.

#if defined(CENTURION_DESKTOP_BUILT)

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "desktop/LinkOpener.h"

namespace centurion::desktop {
namespace {

namespace fs = std::filesystem;

// Checks which links are accepted, then runs a real opener script to see what it receives. The
// scheme is matched without regard to case and something must follow it. A leading dash is
// refused, as are spaces and line breaks.
TEST(LinkOpenerTest, OnlyWebLinksWithoutControlCharactersAreOpenable) {
  struct Case {
    const char* url;
    bool openable;
  };
  const Case cases[] = {
      {"https://example.com/game", true}, {"HTTP://example.com", true},  {"http://", false},
      {"ftp://example.com", false},       {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
      {"-https://example.com", false},    {"https://a.b/\nrm", false},   {"", false},
      {"https://a.b/c d", false}};
  for (const Case& c : cases) EXPECT_EQ(LinkOpener::IsOpenableLink(c.url), c.openable) << c.url;
}

TEST(LinkOpenerTest, HandsTheLinkOverAsOneArgumentNeverThroughAShell) {
  const fs::path dir = fs::temp_directory_path() / ("centurion-links-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path opener = dir / "opener", received = dir / "received", injected = dir / "injected";
  // The script records its argument count and first argument, so a link split into several would
  // change the count.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << received.string() << "'\n";
  fs::permissions(opener, fs::perms::owner_all);
  std::vector<std::string> errors;
  LinkOpener links([&](std::string_view e) { errors.emplace_back(e); }, opener.string());

  // ${IFS} is a space to a shell; a link may not hold a real one.
  const std::string url = "https://example.com/a?b=1;touch${IFS}" + injected.string() + "&c=$(id)";
  ASSERT_TRUE(links.Open(url));
  // Open returns without waiting for the opener, so this polls for up to 200 x 10 ms = 2 seconds.
  for (int i = 0; i < 200 && !fs::exists(received); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The shell creates the output file before printf fills it, so its existence alone does not mean
  // the text is there.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  links.Reap();
  std::stringstream got;
  got << std::ifstream(received).rdbuf();
  EXPECT_EQ(got.str(), "1|" + url);
  // This file would exist if a shell had run the touch command in the link.
  EXPECT_FALSE(fs::exists(injected));

  EXPECT_FALSE(links.Open("file:///etc/passwd"));
  ASSERT_EQ(errors.size(), 1u);
  LinkOpener missing([&](std::string_view e) { errors.emplace_back(e); }, (dir / "no-such-opener").string());
  EXPECT_FALSE(missing.Open("https://example.com"));
  // Both openers report to the same list: one refused link, then one program that could not be
  // started.
  EXPECT_EQ(errors.size(), 2u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace centurion::desktop

#endif
