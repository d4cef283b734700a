#pragma once
// The level-name rule: mission N (1 to 100) is named "MissionN" or "Mission N",
// with exactly one space or none, no leading zeros, compared exactly and
// case-sensitively. Every other name (empty, 0, 101, "mission5", "Mission01",
// two spaces, trailing blanks) is not a mission.

#include <string_view>

namespace centurion {

// The mission number 1..100 of a level name, or 0 when the name is not a mission.
int MissionNumberOf(std::string_view name);

}  // namespace centurion
