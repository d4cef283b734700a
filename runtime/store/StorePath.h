#pragma once
// Where a store file may live. A save is only ever opened as a regular file named
// directly (never through a symbolic link), in a folder nobody else can plant files
// in: one the user owns that group and others cannot write to, or a sticky folder
// such as /tmp, where nobody can replace another user's files.

#include <optional>
#include <string>

namespace centurion::rt {

// Why `path` cannot name a store file: empty, or it or its -wal or -shm is something
// other than a regular file or a missing name (a directory, a device, a FIFO, a
// symbolic link). Nothing when it can. The text is one line that names the file.
std::optional<std::string> StorePathProblem(const std::string& path);

// Why the folder of `path` is no safe place for a save (see above); nothing when it
// is, or when it does not exist yet and `mayCreate` (it is then created 0700).
std::optional<std::string> StoreFolderProblem(const std::string& path, bool mayCreate);

// The folder part of `path` ("." for a bare name).
std::string FolderOf(const std::string& path);

// Creates `dir` and its missing parents with mode 0700; false with the reason.
bool CreateDirectories(const std::string& dir, std::string& error);

}  // namespace centurion::rt
