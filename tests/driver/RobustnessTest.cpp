// Whatever the input, the driver answers every line with one JSON object and goes on.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "apps/drive/Session.h"
#include "tests/driver/DriverTestSupport.h"

namespace centurion::drive::test {
namespace {

using namespace std::string_literals;

// Adds the probe scene to the base fixture, because the lines below read and write fields of
// Probe.
class RobustnessTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    LoadJson("Probes", kProbeScene);
  }
  // A non-skipped line must give exactly one JSON object; returns it.
  nlohmann::json MustAnswer(const std::string& line) {
    // Empty text is how the driver treats a skipped line, so it counts as a failure here. A
    // newline inside the answer would break the rule of one answer per line.
    const std::string text = Raw(line);
    EXPECT_FALSE(text.empty()) << line;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    // A discarded parse is not an object, so this one check covers both invalid JSON and JSON of
    // another kind. The value of "ok" is left open: some of the lines may succeed.
    EXPECT_TRUE(answer.is_object() && answer.contains("ok")) << text;
    return answer;
  }
};

TEST_F(RobustnessTest, HostileLinesAreAnsweredAndChangeNothing) {
  // None of these lines is blank or a comment, as MustAnswer needs an answer to each. They mix
  // broken quoting, NUL and non-UTF-8 bytes, numbers out of range and words of 100,000 characters.
  const std::vector<std::string> lines = {
      "\"",
      "get \"Probe.count",
      "\\",
      "get Probe.count\\",
      "\"\\\"",
      "\0"s,
      "get Probe.\0count"s,
      "set Probe.count 99999999999999999999999999999999",
      "set Probe.speed 1e99999x",
      "frames 99999999999999999999",
      "advance 1e308",
      "until Probe.count 1 within 1e308",
      "random int 99999999999999999999",
      "call Probe.Add 2147483648",
      "get " + std::string(100000, 'A') + ".x",
      std::string(100000, '"'),
      "get \xff\xfe.\x80",
      "set Probe.title \xc3",
      "get :::",
      "get a:b:c.d",
      "get ..",
      "pref set \"\" int 1",
      "gui field 99999999999 x",
      "hit x y z",
      "fire",
  };
  for (const std::string& line : lines) MustAnswer(line);
  // The fields still hold their starting values, and frame 0 shows that the frames, advance and
  // until lines ran no frame.
  EXPECT_EQ(Ok("get Probe.count")["value"], 0);
  EXPECT_EQ(Ok("get Probe.speed")["value"], 1.5);
  EXPECT_EQ(Ok("platform")["frame"], 0);
  // A string of any bytes is stored and read back, as valid JSON.
  EXPECT_EQ(Ok("set Probe.title \xc3")["value"], "\xef\xbf\xbd");
}

TEST_F(RobustnessTest, RandomBytesNeverStopTheDriver) {
  // The seed is fixed, and the raw numbers are reduced with % because the standard fixes mt19937's
  // output but not that of its distributions. The same lines therefore come up on every platform,
  // and a failure can be repeated.
  std::mt19937 random(7);
  // The s suffix keeps the NUL in the alphabet and the two bytes after it.
  const std::string alphabet = "getsl frames\"\\#:./ \t0123456789-Probe.countslider\x00\xff\xc3"s;
  const std::vector<std::string> commands = {"get",    "set",    "call", "until", "press",    "object",
                                             "pref",   "random", "ads",  "gui",   "describe", "hit",
                                             "damage", "player", "fire", "frames"};
  for (int i = 0; i < 2000; ++i) {
    // The random tail is glued straight onto a real command name. Some lines thus reach that
    // command's argument handling, when the tail starts with a space or tab, and others become
    // unknown words.
    std::string line = commands[random() % commands.size()];
    const int length = static_cast<int>(random() % 40);
    for (int k = 0; k < length; ++k) line.push_back(alphabet[random() % alphabet.size()]);
    const std::string text = Raw(line);
    if (text.empty()) continue;
    ASSERT_FALSE(nlohmann::json::parse(text, nullptr, false).is_discarded()) << line << " -> " << text;
  }
  // Still serving.
  EXPECT_TRUE(Ok("get Probe.title").contains("value"));
}

}  // namespace
}  // namespace centurion::drive::test
