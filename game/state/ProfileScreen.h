#pragma once
// What the two save-system sample screens share: the profile rows of their
// layouts, the number format of those rows and the experience gain of a killed
// monster.
//
// Experience, levels and the level threshold saturate at the 32-bit limits, so
// a long run of kills (the threshold doubles at each level) never overflows.

#include <cstdint>
#include <string>

namespace centurion::profile_screen {

// Plain decimal for integers; floats in the general format with at most seven
// significant digits (1 for 1.0, 3.3 for 3.3).
std::string FormatFloat(float value);

// Draws the profile rows: the name row (its text field edits playerName), level,
// experience, an empty line, the stats heading and the two speeds.
void DrawProfileRows();

// Adds a random gain of 5 to 199 to the experience and levels up once when it
// reaches the threshold. True when a level was gained (the caller then saves).
bool GrantKillExperience();

}  // namespace centurion::profile_screen
