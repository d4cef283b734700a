/*
 * Escapes control bytes one at a time; maxLength counts input bytes, so the result can be longer.
 */
#include "runtime/OneLine.h"

namespace centurion::rt {

std::string OneLine(std::string_view text, std::size_t maxLength) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size() < maxLength ? text.size() : maxLength);
  for (const char ch : text.substr(0, maxLength)) {
    // Unsigned, since a signed char from 0x80 up would be negative and get escaped.
    const auto u = static_cast<unsigned char>(ch);
    if (u < 0x20 || u == 0x7f) {
      shown += "\\x";
      shown += kHex[u >> 4];
      shown += kHex[u & 15];
    } else {
      shown += ch;
    }
  }
  if (text.size() > maxLength) shown += "...";
  return shown;
}

}  // namespace centurion::rt
