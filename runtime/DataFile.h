#pragma once
// Reads a data file (a scene, the templates, an exported save) whole. Only a regular
// file is read: a FIFO, a device or a folder under a data name is refused at once,
// and so is a file larger than kMaxDataFileBytes, so that a bad file can neither hang
// the loader nor fill the memory.

#include <cstddef>
#include <optional>
#include <string>

namespace centurion::rt {

inline constexpr std::size_t kMaxDataFileBytes = 8u << 20;

// The bytes of `path`; nothing with a one-line reason naming the file in *error.
std::optional<std::string> ReadDataFile(const std::string& path, std::string* error);

}  // namespace centurion::rt
