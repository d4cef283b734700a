/*
 * Checks the three ways ParseLine can end: a list of words, a skip for blank and comment lines, or
 * an error text for malformed quoting. The tables give input lines with the expected result, and
 * the skip flag is checked in each of them, so that a bad line cannot pass for a blank one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/drive/LineParser.h"

namespace centurion::drive {
namespace {

using namespace std::string_literals;

struct LineCase {
  std::string line;
  std::vector<std::string> words;
};

TEST(LineParserTest, SplitsWordsAndUnquotes) {
  // Quotes can hold spaces and make an empty word, and only inside them is a backslash an escape;
  // in a bare word it stands for itself. A # starts a comment only as the first thing on the line,
  // and a trailing \r counts as white space, so lines with Windows endings work.
  const std::vector<LineCase> cases = {
      {"frames 3", {"frames", "3"}},
      {"  get\tLevelManager.time  ", {"get", "LevelManager.time"}},
      {"mission \"Mission 7\"", {"mission", "Mission 7"}},
      {"mission \"\"", {"mission", ""}},
      {"a \"\" b", {"a", "", "b"}},
      {R"(set X.y "say \"hi\"")", {"set", "X.y", "say \"hi\""}},
      {R"(set X.y "back\\slash")", {"set", "X.y", "back\\slash"}},
      {R"(set X.y "\\")", {"set", "X.y", "\\"}},
      {R"(path\with\backslash)", {"path\\with\\backslash"}},
      {"frames 1\r", {"frames", "1"}},
      {"x # not a comment", {"x", "#", "not", "a", "comment"}},
      {"nul\0byte"s, {"nul\0byte"s}},
      {"\"  spaced  \"", {"  spaced  "}},
  };
  for (const LineCase& c : cases) {
    const ParsedLine parsed = ParseLine(c.line);
    EXPECT_FALSE(parsed.skip) << c.line;
    EXPECT_EQ(parsed.error, "") << c.line;
    EXPECT_EQ(parsed.words, c.words) << c.line;
  }
}

TEST(LineParserTest, BlankAndCommentLinesAreSkipped) {
  for (const std::string line : {"", "   ", "\t", "\r", "# comment", "   # indented comment", "#"}) {
    const ParsedLine parsed = ParseLine(line);
    EXPECT_TRUE(parsed.skip) << '[' << line << ']';
    // A skipped line carries no words, even when its comment has some.
    EXPECT_TRUE(parsed.words.empty());
  }
}

TEST(LineParserTest, MalformedLinesGiveAnError) {
  for (const std::string line : {
           "mission \"Mission 7",     // unterminated
           "mission \"ends in \\",    // backslash at the end inside quotes
           "say \"bad \\n escape\"",  // unknown escape
           "say \"closed\"glued",     // text right after the closing quote
           "say mid\"quote\"",        // quote inside a bare word
           "\"",                      // a lone quote
       }) {
    const ParsedLine parsed = ParseLine(line);
    EXPECT_FALSE(parsed.skip) << line;
    EXPECT_NE(parsed.error, "") << line;
  }
}

TEST(LineParserTest, VeryLongLinesParse) {
  // The word has 1 << 20 = 1,048,576 characters; it must come back whole, neither cut nor split.
  const std::string longWord(1 << 20, 'x');
  const ParsedLine parsed = ParseLine("get " + longWord);
  ASSERT_EQ(parsed.words.size(), 2u);
  EXPECT_EQ(parsed.words[1].size(), longWord.size());
}

}  // namespace
}  // namespace centurion::drive
