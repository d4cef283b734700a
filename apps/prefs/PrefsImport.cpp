/*
 * Turns the text of an export into store entries without building a document tree. ParseExport
 * runs the SAX parser over the text, and the parser calls ExportReader token by token: Open and
 * Close keep a stack of what is open, key remembers the name just read, and Scalar takes the
 * value. An entry's type and value may come in either order, so ReadValue joins them when the
 * entry's object closes. A handler that returns false stops the parse, and the first reason given
 * is the one reported. Repeated keys are looked for after the parse.
 */
#include "apps/prefs/PrefsImport.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <variant>

#include "apps/common/Numbers.h"

namespace centurion::prefs {
namespace {

using nlohmann::json;

// An export is three levels deep; anything much deeper is no export, and is refused
// before it can cost a deep stack.
constexpr std::size_t kMaxDepth = 16;
constexpr std::size_t kExcerpt = 40;

// A name or a text as JSON writes it, cut to a short excerpt.
std::string Quoted(const std::string& text) {
  // The cut counts bytes and can split a UTF-8 character. With the replace handler the broken end
  // becomes a replacement character, where the default handler would throw.
  std::string quoted = json(text.substr(0, kExcerpt)).dump(-1, ' ', false, json::error_handler_t::replace);
  // The dots go in before the closing quote: 41 letters give the first 40, the dots and the quote.
  if (text.size() > kExcerpt) quoted.insert(quoted.size() - 1, "...");
  return quoted;
}

// An entry's "value" as it was read: a number keeps its text, so that a float is
// read exactly as the driver reads one.
struct Number {
  std::string text;
  // True for a number written without fraction or exponent. 5 sets it, while 5.0 and 5e0 arrive
  // through number_float and leave it false, so an int entry refuses them.
  bool whole = false;
};
struct Text {
  std::string value;
};
struct Other {
  std::string shown;  // true, false, null, or "an object" / "an array"
};
using Value = std::variant<std::monostate, Number, Text, Other>;

std::string Shown(const Value& value) {
  if (const auto* n = std::get_if<Number>(&value)) return n->text.substr(0, kExcerpt);
  if (const auto* t = std::get_if<Text>(&value)) return Quoted(t->value);
  if (const auto* o = std::get_if<Other>(&value)) return o->shown;
  return "nothing";
}

// Tests the form first and the range second: 2.5 is reported as no whole number, 3000000000 as not
// fitting. entry is changed only on success.
std::optional<std::string> ReadInt(const Value& value, rt::Entry& entry) {
  const auto* n = std::get_if<Number>(&value);
  if (!n || !n->whole) return "an int entry takes a whole number, not " + Shown(value);
  const auto number = ParseInt32(n->text);
  if (!number) return "the int value " + Shown(value) + " does not fit in 32 bits";
  entry.type = rt::EntryType::Int;
  entry.intValue = *number;
  return std::nullopt;
}

std::optional<std::string> ReadFloat(const Value& value, rt::Entry& entry) {
  const auto* n = std::get_if<Number>(&value);
  const auto* t = std::get_if<Text>(&value);
  // JSON has no literals for these three, so they come as strings and must match this exact
  // spelling. For numbers, whole is not looked at, so a float entry also takes 5.
  const bool word = t && (t->value == "NaN" || t->value == "Infinity" || t->value == "-Infinity");
  if (!n && !word) return "a float entry takes a number, NaN or Infinity, not " + Shown(value);
  // Numbers go through their text, exactly as the driver reads a float.
  const auto number = ParseFloat32InRange(word ? t->value : n->text);
  if (!number)
    return "the float value " + Shown(value) +
           " is beyond the float range (too large, or too small to be kept)";
  entry.type = rt::EntryType::Float;
  entry.floatValue = *number;
  return std::nullopt;
}

// The entry `value` gives for `type`, or the reason it does not fit.
std::optional<std::string> ReadValue(const std::string& type, Value&& value, rt::Entry& entry) {
  if (type == "int") return ReadInt(value, entry);
  if (type == "float") return ReadFloat(value, entry);
  if (type == "string") {
    auto* t = std::get_if<Text>(&value);
    if (!t) return "a string entry takes a string, not " + Shown(value);
    entry.type = rt::EntryType::String;
    entry.stringValue = std::move(t->value);
    return std::nullopt;
  }
  return "the type is int, float or string, not " + Quoted(type);
}

// Reads the document as it streams by: the entries go straight into a vector, so an
// export of any size costs about what its entries do, never a document tree.
class ExportReader final : public json::json_sax_t {
 public:
  std::vector<rt::Entry> entries;
  std::string error;

  bool null() override { return Scalar(Other{"null"}); }
  bool boolean(bool value) override { return Scalar(Other{value ? "true" : "false"}); }
  bool number_integer(json::number_integer_t value) override {
    return Scalar(Number{std::to_string(value), true});
  }
  bool number_unsigned(json::number_unsigned_t value) override {
    return Scalar(Number{std::to_string(value), true});
  }
  // The parser's double is ignored: rounding to double and then to float can differ from rounding
  // the text once.
  bool number_float(json::number_float_t, const json::string_t& text) override {
    return Scalar(Number{text});
  }
  bool string(json::string_t& value) override { return Scalar(Text{std::move(value)}); }
  bool binary(json::binary_t&) override { return Scalar(Other{"binary data"}); }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(json::string_t& name) override;
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    return Fail("not valid JSON (at byte " + std::to_string(position) + ")");
  }

 private:
  enum class Part { Top, Entries, Entry };

  // Keeps the first reason only. Its false goes back through the handler to the parser, which
  // stops there.
  bool Fail(std::string why) {
    if (error.empty()) error = std::move(why);
    return false;
  }
  bool Scalar(Value&& value);
  bool Open(bool object);
  bool Close();
  bool EntryMember(json::string_t& name);

  std::vector<Part> parts_;  // what each open object or array is
  // How many containers are open inside "progress", its own included. They are not on parts_, so
  // while this is above 0 the handlers must leave the rest of the state alone.
  std::size_t skippedDepth_ = 0;
  bool seenEntries_ = false, seenProgress_ = false;
  std::string member_;  // the top-level member or entry member whose value comes next
  std::string entryKey_;
  std::optional<std::string> type_;
  Value value_;
  // Needed beside value_, which is moved from when an entry closes but still holds some
  // alternative.
  bool hasValue_ = false;
};

bool ExportReader::Open(bool object) {
  // Skipped levels count too, so a deep "progress" is refused as well: with 16 containers open,
  // the next one fails.
  if (parts_.size() + skippedDepth_ >= kMaxDepth)
    return Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels; an export is 3 deep");
  if (skippedDepth_ > 0 || (!parts_.empty() && parts_.back() == Part::Top && member_ == "progress")) {
    ++skippedDepth_;  // "progress" repeats the entries and is not read
    return true;
  }
  // Top stands here for two cases, the document itself and a member of it; parts_.empty() tells
  // them apart below.
  const Part inside = parts_.empty() ? Part::Top : parts_.back();
  if (inside == Part::Entry)
    return Fail("entry " + Quoted(entryKey_) + ": its value is a number or a string");
  if (inside == Part::Entries && !object)
    return Fail("entry " + Quoted(entryKey_) + ": an entry is {\"type\": ..., \"value\": ...}");
  if (!object || (inside == Part::Top && !parts_.empty() && member_ != "entries"))
    return Fail("a JSON object with an \"entries\" object is expected (what prefs export writes)");
  // Without this reset the second entry would still hold the type of the first and be refused as
  // giving it twice.
  if (inside == Part::Entries) {
    type_.reset();
    hasValue_ = false;
  }
  // The stack grows in one order: the root is Top, the object in it Entries, and an object in that
  // Entry.
  parts_.push_back(parts_.empty() ? Part::Top : inside == Part::Top ? Part::Entries : Part::Entry);
  return true;
}

bool ExportReader::Close() {
  // Must come first: this end belongs to a skipped container, which never had a place on parts_.
  if (skippedDepth_ > 0) {
    --skippedDepth_;
    return true;
  }
  const Part closing = parts_.back();
  parts_.pop_back();
  if (closing == Part::Top && !seenEntries_)
    return Fail("a JSON object with an \"entries\" object is expected (what prefs export writes)");
  if (closing != Part::Entry) return true;
  if (!type_ || !hasValue_)
    return Fail("entry " + Quoted(entryKey_) + ": an entry is {\"type\": ..., \"value\": ...}");
  rt::Entry entry;
  entry.key = std::move(entryKey_);
  // The key has moved into entry by now, so the message takes it from there and not from
  // entryKey_.
  if (auto problem = ReadValue(*type_, std::move(value_), entry))
    return Fail("entry " + Quoted(entry.key) + ": " + *problem);
  entries.push_back(std::move(entry));
  return true;
}

bool ExportReader::key(json::string_t& name) {
  if (skippedDepth_ > 0) return true;
  switch (parts_.back()) {
    case Part::Top:
      if (name != "entries" && name != "progress")
        return Fail("unknown member " + Quoted(name) + "; an export has only entries and progress");
      if (std::exchange(name == "entries" ? seenEntries_ : seenProgress_, true))
        return Fail("the member " + Quoted(name) + " appears twice");
      member_ = std::move(name);
      return true;
    case Part::Entries:
      entryKey_ = std::move(name);  // two entries of one key are found once all are read
      return true;
    case Part::Entry:
      return EntryMember(name);
  }
  return true;
}

bool ExportReader::EntryMember(json::string_t& name) {
  const bool seen = name == "type" ? type_.has_value() : name == "value" ? hasValue_ : false;
  if (name != "type" && name != "value")
    return Fail("entry " + Quoted(entryKey_) + ": an entry is {\"type\": ..., \"value\": ...}");
  if (seen) return Fail("entry " + Quoted(entryKey_) + ": its " + name + " appears twice");
  member_ = std::move(name);
  return true;
}

bool ExportReader::Scalar(Value&& value) {
  if (skippedDepth_ > 0) return true;
  if (parts_.empty())
    return Fail("a JSON object with an \"entries\" object is expected (what prefs export writes)");
  switch (parts_.back()) {
    case Part::Top:
      // A plain value such as null is ignored here just as an object is.
      if (member_ == "progress") return true;
      return Fail("a JSON object with an \"entries\" object is expected (what prefs export writes)");
    case Part::Entries:
      return Fail("entry " + Quoted(entryKey_) + ": an entry is {\"type\": ..., \"value\": ...}");
    case Part::Entry:
      if (member_ == "type") {
        const auto* text = std::get_if<Text>(&value);
        if (!text)
          return Fail("entry " + Quoted(entryKey_) + ": an entry is {\"type\": ..., \"value\": ...}");
        type_ = text->value;
      } else {
        value_ = std::move(value);
        hasValue_ = true;
      }
      return true;
  }
  return true;
}

}  // namespace

std::optional<std::vector<rt::Entry>> ParseExport(const std::string& text, std::string* error) {
  ExportReader reader;
  // The last argument makes the parser strict: text after the closing brace is an error instead of
  // being ignored.
  const bool read = json::sax_parse(text, &reader, json::input_format_t::json, true);
  if (!read || !reader.error.empty()) {
    if (error) *error = reader.error.empty() ? "not valid JSON" : reader.error;
    return std::nullopt;
  }
  std::vector<rt::Entry>& entries = reader.entries;
  // Sorting gives the promised key order and brings equal keys together, so comparing neighbours
  // is enough to find a repeat.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const rt::Entry& a, const rt::Entry& b) { return a.key < b.key; });
  const auto twice = std::adjacent_find(
      entries.begin(), entries.end(), [](const rt::Entry& a, const rt::Entry& b) { return a.key == b.key; });
  if (twice != entries.end()) {
    if (error) *error = "entry " + Quoted(twice->key) + " appears twice; an export names each key once";
    return std::nullopt;
  }
  // entries is a reference into reader, so without the move the whole vector would be copied.
  return std::move(entries);
}

}  // namespace centurion::prefs
