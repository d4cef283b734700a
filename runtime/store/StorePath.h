#pragma once
// Where a store file may live. A save is only ever opened as a regular file named
// directly (never through a symbolic link), in a folder nobody else can plant files
// in: one the user owns that group and others cannot write to, or a sticky folder
// such as /tmp, where nobody can replace another user's files. In a sticky folder
// others can still leave files of their own under the save's names before the game
// makes them, so the save, its -wal, -shm and -journal and its lock file are used
// only when they are the player's own and nobody else may write them.

#include <sys/types.h>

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

// Why the file `name` (of owner `owner` and mode `mode`) is not the player's own: it
// belongs to another user, or its group or everyone may write it. Nothing when it is.
std::optional<std::string> NotOwnFileProblem(const std::string& name, uid_t owner, mode_t mode);

// The same for every file of the store that exists: `path`, its -wal, -shm, -journal
// and .lock. One line naming the file.
std::optional<std::string> StoreFilesProblem(const std::string& path);

// The folder part of `path` ("." for a bare name).
std::string FolderOf(const std::string& path);

// Creates `dir` and its missing parents with mode 0700; false with the reason.
bool CreateDirectories(const std::string& dir, std::string& error);

}  // namespace centurion::rt
