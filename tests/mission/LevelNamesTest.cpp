// The level-name rule that every Part recognising a mission shares.

#include <gtest/gtest.h>

#include <string_view>

#include "game/mission/LevelNames.h"

namespace centurion {
namespace {

// MissionNumberOf accepts "Mission" followed by 1 to 100, either directly or after exactly one
// space, and returns 0 for everything else. The rejected cases cover other letter case, leading
// zeros, signs, tabs, extra spaces, trailing characters and numbers out of range, so callers can
// take 0 as "not a mission".
TEST(LevelNamesTest, OnlyTheTwoExactSpellingsNameAMission) {
  struct Case {
    std::string_view name;
    int number;
  };
  const Case cases[] = {
      {"Mission1", 1},   {"Mission 1", 1},    {"Mission15", 15},    {"Mission 15", 15},
      {"Mission10", 10}, {"Mission100", 100}, {"Mission 100", 100}, {"Mission99", 99},
      {"", 0},           {"Mission", 0},      {"Mission ", 0},      {"Mission0", 0},
      {"Mission 0", 0},  {"Mission101", 0},   {"Mission1000", 0},   {"Mission01", 0},
      {"Mission 05", 0}, {"mission5", 0},     {"MISSION5", 0},      {"Mission  5", 0},
      {"Mission5 ", 0},  {" Mission5", 0},    {"Mission-5", 0},     {"Mission+5", 0},
      {"Mission5a", 0},  {"Mission\t5", 0},   {"Missions5", 0},     {"Level1", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MissionNumberOf(c.name), c.number) << '"' << c.name << '"';
}

}  // namespace
}  // namespace centurion
