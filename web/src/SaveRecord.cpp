/*
 * Packs store entries into one JSON text that can be checked, and unpacks it. Encoding puts a
 * digest of the entries beside their export; decoding tests the marker, version and fields in
 * turn, parses the export, and returns entries only when their recomputed digest matches.
 */
#include "web/src/SaveRecord.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "apps/prefs/PrefsImport.h"
#include "apps/prefs/PrefsView.h"

namespace centurion::web {
namespace {

constexpr int kVersion = 1;

std::string Hex(std::uint64_t value) {
  // Sixteen digits and the closing null; zeros pad the left, so 255 gives 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

std::string EncodeSaveRecord(const std::vector<rt::Entry>& entries) {
  nlohmann::json record;
  record["centurion"] = "save";
  record["version"] = kVersion;
  record["digest"] = Hex(rt::DigestOf(entries));
  record["export"] = prefs::ExportJson(entries);
  return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::vector<rt::Entry>> DecodeSaveRecord(const std::string& text, std::string* error) {
  // With exceptions off, broken JSON comes back as a discarded value, which is tested before any
  // key is read.
  const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  if (record.is_discarded() || !record.is_object() || record.value("centurion", "") != "save") {
    *error = "the saved record is not a save of this game";
    return std::nullopt;
  }
  // The key is looked for first because [] on a const object must not be given a missing one.
  if (!record.contains("version") || record["version"] != kVersion) {
    *error = "the saved record has a version this game does not know";
    return std::nullopt;
  }
  const auto found = record.find("export");
  if (found == record.end() || !record.contains("digest") || !record["digest"].is_string()) {
    *error = "the saved record has no entries or no digest";
    return std::nullopt;
  }
  std::optional<std::vector<rt::Entry>> entries = prefs::ParseExport(found->dump(), error);
  if (!entries) return std::nullopt;
  // The digest is taken from the parsed entries, not the JSON text, so the record's spacing does
  // not matter.
  if (Hex(rt::DigestOf(*entries)) != record["digest"].get<std::string>()) {
    *error = "the saved entries do not match their digest";
    return std::nullopt;
  }
  return entries;
}

}  // namespace centurion::web
