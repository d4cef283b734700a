#pragma once
// Label texts formatted once per value. The mission's texts are refreshed every frame
// tick, while their values change far more rarely (the clock once a second, the counts
// at a kill): a cached text is formatted again only when its value changes, and a label
// is written only where its text differs from it, which leaves every label exactly as
// writing it every tick would.

#include <string>
#include <string_view>
#include <utility>

#include "platform/Widgets.h"

namespace centurion {

template <class Value>
class CachedText {
 public:
  // The text of `value`; `format()` makes it, and runs only when the value differs
  // from the one asked for last.
  template <class Format>
  const std::string& For(const Value& value, Format&& format) {
    if (!known_ || !(value == value_)) {
      value_ = value;
      text_ = std::forward<Format>(format)();
      known_ = true;
    }
    return text_;
  }

 private:
  Value value_{};
  std::string text_;
  bool known_ = false;
};

// Writes `text` into the label unless it already shows it; a null label is skipped.
inline void ShowText(Label* label, std::string_view text) {
  if (label && label->text() != text) label->SetText(text);
}

}  // namespace centurion
