#pragma once
// The saved state as `centurion prefs` shows and exports it. Progress entries of the
// level service (keys under "@progress/") are shown by level and flag; every other
// key is shown as it is stored.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "runtime/store/StoreBackend.h"

namespace centurion::prefs {

struct ProgressKey {
  std::string level;
  std::string flag;  // "star_1".."star_3", "completed", or another flag as stored
};

// The level and flag of a progress key; nothing for any other key.
std::optional<ProgressKey> ParseProgressKey(const std::string& key);

// One line per entry under a header: key, type and value; progress entries last,
// in mission order.
std::string FormatShow(const std::vector<rt::Entry>& entries);
// {"entries": {key: {"type", "value"}}, "progress": {level: {flag: value}}}.
nlohmann::json ExportJson(const std::vector<rt::Entry>& entries);

}  // namespace centurion::prefs
