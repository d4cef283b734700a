/*
 * Walks the page's argument words once, left to right, into a PageOptions; a refused value leaves
 * its field at the default.
 */
#include "web/src/PageOptions.h"

#include <cmath>
#include <sstream>

#include "apps/common/Numbers.h"

namespace centurion::web {
namespace {

constexpr float kMaxPixels = 10000.f;

bool ParsePixels(const std::string& word, float* value) {
  const std::optional<float> parsed = ParseFloat32(word);
  if (!parsed || !std::isfinite(*parsed) || *parsed < 0.f || *parsed > kMaxPixels) return false;
  *value = *parsed;
  return true;
}

}  // namespace

// The values gather in a local array and reach *insets only when exactly four have passed, so
// "0,44,0" ends with count 3 and leaves *insets untouched.
bool ParseInsets(const std::string& text, desktop::Rect* insets) {
  std::istringstream in(text);
  std::string word;
  float values[4];
  int count = 0;
  while (std::getline(in, word, ',')) {
    // The count is tested first, so a fifth part never reaches past values[3].
    if (count == 4 || !ParsePixels(word, &values[count])) return false;
    ++count;
  }
  if (count != 4) return false;
  *insets = {values[0], values[1], values[2], values[3]};
  return true;
}

PageOptions ParsePageOptions(const std::vector<std::string>& words) {
  PageOptions options;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const bool hasValue = i + 1 < words.size();
    if (word == "--touch") {
      options.touch = true;
    } else if (word == "--drive") {
      options.drive = true;
    } else if (word == "--dpi" && hasValue) {
      float dpi = 0.f;
      // ++i takes the value word even when it is refused, so it is not read as an option next:
      // "--dpi -5" leaves dpi at 0.
      if (ParsePixels(words[++i], &dpi)) options.dpi = dpi;
    } else if (word == "--safe-area" && hasValue) {
      ParseInsets(words[++i], &options.safeInsets);
    }
  }
  return options;
}

}  // namespace centurion::web
