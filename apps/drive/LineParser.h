#pragma once
// Splits one driver line into words. Words are separated by blanks (spaces and
// tabs; a trailing carriage return counts as a blank). A word with blanks, or an
// empty word, is written in double quotes; inside quotes \" and \\ stand for " and
// \, and any other backslash is an error. A quote may only open a word and must be
// followed by a blank or the end of the line. Bytes other than these (NUL included)
// are ordinary word characters. Parsing never throws and never fails to return, in time
// linear in the line. A line is at most kMaxLineBytes long.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace centurion::drive {

// The longest line the driver reads; a longer one is answered ok:false and skipped.
inline constexpr std::size_t kMaxLineBytes = 1u << 20;

struct ParsedLine {
  // True for a blank line or a comment: such a line gets no answer.
  bool skip = false;
  std::vector<std::string> words;
  // Non-empty when the line is malformed; the words are then meaningless.
  std::string error;
};

ParsedLine ParseLine(std::string_view line);

}  // namespace centurion::drive
