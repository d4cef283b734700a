#pragma once
// Label texts formatted once per value, and labels written once per text. The
// mission's texts are refreshed every frame tick, while their values change far more
// rarely (the clock once a second, the counts at a kill):
//   - a cached text is formatted again only when its value changes, and each text it
//     makes has a version no other text of the thread ever has;
//   - a shown label looks at its label again only when the text's version or the
//     label's own text version moved since it was last written, and then writes only
//     where the texts differ.
// That leaves every label exactly as writing it every tick would, someone else's
// writes to it included.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Widgets.h"

namespace centurion {

// A text and its version: one version is only ever given to one text.
struct VersionedText {
  const std::string& text;
  std::uint64_t version;
};

inline std::uint64_t NextTextVersion() {
  thread_local std::uint64_t last = 0;
  return ++last;
}

template <class Value>
class CachedText {
 public:
  // The text of `value`; `format()` makes it, and runs only when the value differs
  // from the one asked for last.
  template <class Format>
  VersionedText For(const Value& value, Format&& format) {
    if (version_ == 0 || !(value == value_)) {
      value_ = value;
      text_ = std::forward<Format>(format)();
      version_ = NextTextVersion();
    }
    return {text_, version_};
  }

 private:
  Value value_{};
  std::string text_;
  std::uint64_t version_ = 0;  // 0 until the first text
};

// One label that shows a text of the frame tick; a null label is skipped.
class ShownText {
 public:
  void Show(Label* label, VersionedText text) {
    if (!label) return;
    if (label == label_ && text.version == textVersion_ && label->textVersion() == labelVersion_) return;
    if (label->text() != text.text) label->SetText(text.text);
    label_ = label;
    textVersion_ = text.version;
    labelVersion_ = label->textVersion();
  }

 private:
  const Label* label_ = nullptr;
  std::uint64_t textVersion_ = 0;
  std::uint64_t labelVersion_ = 0;
};

}  // namespace centurion
