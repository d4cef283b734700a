#pragma once
// The options that every subcommand running the game shares, checked the same way:
// --seed, --dt, --data and --store FILE. Bad values throw UsageError.

#include <memory>
#include <string>

#include "runtime/World.h"
#include "runtime/store/StoreBackend.h"

namespace centurion::app {

// The world options from the raw option texts (empty dt or data: the defaults).
rt::WorldOptions WorldOptionsFrom(const std::string& seed, const std::string& dt, const std::string& data);

// The SQLite store in file; its directory must exist and file must not be a directory.
std::unique_ptr<rt::StoreBackend> StoreFileBackend(const std::string& file);

}  // namespace centurion::app
