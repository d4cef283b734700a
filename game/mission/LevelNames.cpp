/*
 * Turns a level name into its mission number by stripping the word and one optional space, then
 * reading up to three digits.
 */
#include "game/mission/LevelNames.h"

namespace centurion {

int MissionNumberOf(std::string_view name) {
  constexpr std::string_view kWord = "Mission";
  if (!name.starts_with(kWord)) return 0;
  std::string_view digits = name.substr(kWord.size());
  if (digits.starts_with(' ')) digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 3 || digits.front() == '0') return 0;
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  // Three digits can reach 999, so "Mission100" gives 100 but "Mission101" gives 0.
  return number <= 100 ? number : 0;
}

}  // namespace centurion
