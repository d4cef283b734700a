#pragma once
// Reads a data file (a scene, the templates, an exported save) whole. Only a regular
// file is read: a FIFO, a device or a folder under a data name is refused at once,
// and so is a file larger than its limit (kMaxDataFileBytes for the game's data), so
// that a bad file can neither hang the loader nor fill the memory.
//
// The loaders of data (this one, the scene and template parsers, the scene catalog)
// take an optional `error`: the one-line reason is written where the caller gave a
// place for it, and a null one asks only whether it worked.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace centurion::rt {

// Writes the reason where the caller asked for it (error may be null).
inline void ReportError(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
}

inline constexpr std::size_t kMaxDataFileBytes = 8u << 20;

// The bytes of `path`; nothing with a one-line reason naming the file in *error (may be
// null). `limit` is the largest size read (an exported save has none of its own).
std::optional<std::string> ReadDataFile(const std::string& path, std::string* error,
                                        std::size_t limit = kMaxDataFileBytes);

}  // namespace centurion::rt
