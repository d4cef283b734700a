#pragma once
// Writes a file the way an output the player asked for must be written (a screenshot,
// a layout): whole or not at all. The bytes go to a new file beside the target, which
// is synced, closed and checked, and only then renamed over the target, so that a full
// disk or a failed write never leaves a truncated file under the final name, and the
// earlier file (if any) stays until the new one is complete. Only a regular file (or
// a free name) is written: a device, a FIFO or a symbolic link there is refused.

#include <string>
#include <string_view>

namespace centurion::rt {

// True when `path` holds exactly `bytes`; false with one line naming the file in
// *error (may be null), `path` then as it was.
bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace centurion::rt
