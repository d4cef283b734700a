/*
 * Turns a list of store entries into a text table or a JSON object; both skip entries of type
 * None. ParseProgressKey decides for each remaining key whether it belongs to a level's progress.
 * The table moves such entries to a sorted tail, while the JSON lists them under their stored key
 * and a second time by level and flag. No state is kept between calls.
 */
#include "apps/prefs/PrefsView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "apps/common/Numbers.h"
#include "runtime/LevelServiceImpl.h"
#include "runtime/SceneCatalog.h"

namespace centurion::prefs {
namespace {

nlohmann::json ValueJson(const rt::Entry& e) {
  switch (e.type) {
    case rt::EntryType::Int:
      return e.intValue;
    case rt::EntryType::Float:
      // JSON has no number for infinity or NaN, so these go out as text. For finite values the
      // detour through text matters: 0.1f widened directly would print as 0.10000000149011612
      // instead of 0.1.
      if (!std::isfinite(e.floatValue)) return FormatFloat(e.floatValue);
      // The double nearest the float's shortest text, which JSON prints as that text.
      return ParseDouble(FormatFloat(e.floatValue)).value_or(0.0);
    case rt::EntryType::String:
      return e.stringValue;
    case rt::EntryType::None:
      break;
  }
  return nullptr;
}

// A string as JSON writes it: quoted, with control characters escaped.
std::string Quoted(const std::string& text) {
  // Without the replace handler, dump throws on text that is not valid UTF-8.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Keys are shown bare unless a blank, a quote or a control character would make
// the line ambiguous.
std::string ShownKey(const std::string& key) {
  const bool plain = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    // Where char is signed, the bytes of non-ASCII letters are negative; the cast keeps them above
    // 0x20, so such keys stay bare.
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u != 0x7f && c != '"';
  });
  return plain ? key : Quoted(key);
}

std::string ShownValue(const rt::Entry& e) {
  switch (e.type) {
    case rt::EntryType::Int:
      return std::to_string(e.intValue);
    case rt::EntryType::Float:
      return FormatFloat(e.floatValue);
    case rt::EntryType::String:
      return Quoted(e.stringValue);
    case rt::EntryType::None:
      break;
  }
  return "";
}

}  // namespace

std::optional<ProgressKey> ParseProgressKey(const std::string& key) {
  auto parsed = rt::LevelServiceImpl::ParseFlagKey(key);
  if (!parsed) return std::nullopt;
  ProgressKey shown{std::move(parsed->first), std::move(parsed->second)};
  if (shown.flag == rt::LevelServiceImpl::kCompletedFlag) shown.flag = "completed";
  return shown;
}

namespace {

struct Row {
  std::string key;
  const char* type;
  std::string value;
};

// Progress in mission order, other level names after them in name order.
bool ProgressBefore(const std::pair<ProgressKey, const rt::Entry*>& a,
                    const std::pair<ProgressKey, const rt::Entry*>& b) {
  // Comparing numbers rather than names puts Mission2 before Mission10. A level numbered 0 counts
  // as 1000 and so lands behind the missions.
  const int na = rt::MissionNumber(a.first.level), nb = rt::MissionNumber(b.first.level);
  const int ka = na == 0 ? 1000 : na, kb = nb == 0 ? 1000 : nb;
  if (ka != kb) return ka < kb;
  if (a.first.level != b.first.level) return a.first.level < b.first.level;
  return a.first.flag < b.first.flag;
}

}  // namespace

std::string FormatShow(const std::vector<rt::Entry>& entries) {
  std::vector<Row> rows;
  std::vector<std::pair<ProgressKey, const rt::Entry*>> progress;
  for (const rt::Entry& e : entries) {
    if (e.type == rt::EntryType::None) continue;
    if (auto p = ParseProgressKey(e.key))
      progress.emplace_back(std::move(*p), &e);
    else
      rows.push_back({ShownKey(e.key), rt::EntryTypeName(e.type), ShownValue(e)});
  }
  std::stable_sort(progress.begin(), progress.end(), ProgressBefore);
  for (const auto& [p, e] : progress)
    rows.push_back({"progress " + ShownKey(p.level) + " " + ShownKey(p.flag), rt::EntryTypeName(e->type),
                    ShownValue(*e)});
  // Starting at 3, the length of "key", keeps the unsigned width - key.size() from wrapping for
  // the header. With a longest key of 10 characters the header gets 10 - 3 + 2 = 9 blanks. Type
  // names must fit in 8 characters for the same reason.
  std::size_t width = 3;
  for (const Row& r : rows) width = std::max(width, r.key.size());
  std::ostringstream out;
  auto line = [&](const std::string& key, const std::string& type, const std::string& value) {
    out << key << std::string(width - key.size() + 2, ' ') << type << std::string(8 - type.size(), ' ')
        << value << '\n';
  };
  line("key", "type", "value");
  for (const Row& r : rows) line(r.key, r.type, r.value);
  out << rows.size() << (rows.size() == 1 ? " entry" : " entries") << '\n';
  return out.str();
}

nlohmann::json ExportJson(const std::vector<rt::Entry>& entries) {
  // Created as objects so that an empty list exports {} rather than null.
  nlohmann::json all = nlohmann::json::object();
  nlohmann::json progress = nlohmann::json::object();
  for (const rt::Entry& e : entries) {
    if (e.type == rt::EntryType::None) continue;
    all[e.key] = {{"type", rt::EntryTypeName(e.type)}, {"value", ValueJson(e)}};
    if (auto p = ParseProgressKey(e.key)) progress[p->level][p->flag] = ValueJson(e);
  }
  return {{"entries", all}, {"progress", progress}};
}

}  // namespace centurion::prefs
