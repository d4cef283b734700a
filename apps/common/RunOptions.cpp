#include "apps/common/RunOptions.h"

#include <cmath>
#include <filesystem>

#include "apps/Subcommands.h"
#include "apps/drive/Numbers.h"
#include "runtime/store/SqliteBackend.h"

namespace centurion::app {

rt::WorldOptions WorldOptionsFrom(const std::string& seedText, const std::string& dtText,
                                  const std::string& data) {
  rt::WorldOptions options;
  const auto seed = drive::ParseWhole(seedText);
  if (!seed || *seed < 0) throw UsageError("--seed takes a whole number, 0 or more, not '" + seedText + "'");
  options.seed = static_cast<std::uint64_t>(*seed);
  if (!dtText.empty()) {
    const auto dt = drive::ParseDouble(dtText);
    if (!dt || !std::isfinite(*dt) || *dt <= 0)
      throw UsageError("--dt takes a finite number of seconds above 0, not '" + dtText + "'");
    options.dt = *dt;
  }
  if (!data.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(data, ec)) throw UsageError("--data: no directory " + data);
    options.dataDir = data;
  }
  return options;
}

std::unique_ptr<rt::StoreBackend> StoreFileBackend(const std::string& file) {
  namespace fs = std::filesystem;
  fs::path directory = fs::path(file).parent_path();
  if (directory.empty()) directory = ".";
  std::error_code ec;
  if (!fs::is_directory(directory, ec))
    throw UsageError("--store: the directory " + directory.string() + " does not exist");
  if (fs::is_directory(file, ec)) throw UsageError("--store: " + file + " is a directory");
  return std::make_unique<rt::SqliteBackend>(file, false);
}

}  // namespace centurion::app
