/*
 * Turns the text of an export into store entries, or into one line saying what is wrong. The
 * document's shape is checked first, then each entry's, and its value is matched against its
 * declared type. The first problem drops the whole result, so the import command, which parses
 * before it opens the store, never writes part of a file.
 */
#include "apps/prefs/PrefsImport.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "apps/common/Numbers.h"

namespace centurion::prefs {
namespace {

using nlohmann::json;

// The entry `value` gives for `type`, or the reason it does not fit.
std::optional<std::string> ReadValue(const std::string& type, const json& value, rt::Entry& entry) {
  if (type == "int") {
    const bool whole = value.is_number_integer();
    // Must come before the signed read below: 18446744073709551615 would turn into -1 there and
    // pass the range test.
    if (whole && value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      return "the int value " + value.dump() + " does not fit in 32 bits";
    // Going by how the number is written, 5.0 is refused here, as JSON parsing makes it a float.
    if (!whole) return "an int entry takes a whole number, not " + value.dump();
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
      return "the int value " + value.dump() + " does not fit in 32 bits";
    entry.type = rt::EntryType::Int;
    entry.intValue = static_cast<std::int32_t>(number);
    return std::nullopt;
  }
  if (type == "float") {
    // JSON has no literals for these three, so they come as strings, in exactly this spelling.
    const bool word = value.is_string() && (value == "NaN" || value == "Infinity" || value == "-Infinity");
    if (!value.is_number() && !word)
      return "a float entry takes a number, NaN or Infinity, not " + value.dump();
    // Numbers go through their text, exactly as the driver reads a float.
    const auto number = ParseFloat32InRange(word ? value.get<std::string>() : value.dump());
    // For example 1e39, a valid JSON number but above the largest float, about 3.4e38.
    if (!number) return "the float value " + value.dump() + " is beyond the float range";
    entry.type = rt::EntryType::Float;
    entry.floatValue = *number;
    return std::nullopt;
  }
  if (type == "string") {
    if (!value.is_string()) return "a string entry takes a string, not " + value.dump();
    entry.type = rt::EntryType::String;
    entry.stringValue = value.get<std::string>();
    return std::nullopt;
  }
  return "the type is int, float or string, not " + json(type).dump();
}

}  // namespace

std::optional<std::vector<rt::Entry>> ParseExport(const std::string& text, std::string* error) {
  auto failed = [&](const std::string& why) -> std::optional<std::vector<rt::Entry>> {
    if (error) *error = why;
    return std::nullopt;
  };
  // The false turns exceptions off: bad text gives a discarded value instead of a throw.
  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded()) return failed("not valid JSON");
  // The order matters: [] on a const object needs the key to exist, so contains is asked first.
  if (!document.is_object() || !document.contains("entries") || !document["entries"].is_object())
    return failed("a JSON object with an \"entries\" object is expected (what prefs export writes)");
  for (auto it = document.begin(); it != document.end(); ++it) {
    if (it.key() != "entries" && it.key() != "progress")
      return failed("unknown member " + json(it.key()).dump() + "; an export has only entries and progress");
  }
  std::vector<rt::Entry> entries;
  const json& all = document["entries"];
  for (auto it = all.begin(); it != all.end(); ++it) {
    const std::string where = "entry " + json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace);
    const json& item = it.value();
    // Exactly two members with both names present leaves no room for an unknown third.
    if (!item.is_object() || item.size() != 2 || !item.contains("type") || !item.contains("value") ||
        !item["type"].is_string())
      return failed(where + ": an entry is {\"type\": ..., \"value\": ...}");
    rt::Entry entry;
    entry.key = it.key();
    if (auto problem = ReadValue(item["type"].get<std::string>(), item["value"], entry))
      return failed(where + ": " + *problem);
    entries.push_back(std::move(entry));
  }
  // An empty "entries" object gives an empty list, not a failure, and importing it clears the
  // store.
  return entries;
}

}  // namespace centurion::prefs
