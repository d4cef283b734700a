#include "runtime/DataDir.h"

#include <system_error>

namespace centurion::rt {

namespace fs = std::filesystem;

fs::path DataDirFor(const fs::path& executable) {
  // bin/ and libexec/centurion/ both sit one or two levels below the prefix.
  fs::path prefix = executable.parent_path().parent_path();
  if (prefix.filename() == "libexec") prefix = prefix.parent_path();
  fs::path installed = prefix / CENTURION_INSTALLED_DATA_DIR;
  std::error_code ec;
  if (!executable.empty() && fs::is_directory(installed / "scenes", ec)) return installed;
  return CENTURION_DATA_DIR;
}

fs::path DefaultDataDir() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return DataDirFor(ec ? fs::path() : self);
}

}  // namespace centurion::rt
