#pragma once
// The gun table of the templates file: {"guns": [{"weaponNumber": 1, "name": ...}, ...]}.
//
// Every row names all the figures of GunData (no defaults, so a missing figure is
// an error, not a silent zero); keys that start with '_' are comments. The numbers
// are 1 to 6, each once, and the rows come in that order (the shop's). A refused
// table is one message that names the file and the row.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/Fps.h"

namespace centurion::rt {

std::optional<std::vector<GunData>> ParseGunTable(const nlohmann::json& guns, const std::string& where,
                                                  std::string* error);

}  // namespace centurion::rt
