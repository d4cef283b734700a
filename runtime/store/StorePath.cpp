/*
 * Judges whether a path may hold a save, and makes the folders for one. The checks keep no state
 * and answer with the text of the first problem they meet, or with nothing. Names are judged by
 * file type, the folder by type, owner and write bits, and the store's existing files by owner and
 * write bits through NotOwnFileProblem.
 */
#include "runtime/store/StorePath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace centurion::rt {

// "a/b.db" gives "a" and "b.db" gives "."; "/b.db" needs its own case, because cutting at slash 0
// would leave an empty name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

namespace {

std::optional<std::string> NameProblem(const std::string& path) {
  struct stat info {};
  // lstat looks at a link itself, so a link whose target is missing is reported instead of passing
  // as an unused name.
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return "cannot look at " + path + ": " + std::strerror(errno);
  }
  if (S_ISREG(info.st_mode)) return std::nullopt;
  if (S_ISLNK(info.st_mode)) return path + " is a symbolic link; a save is never opened through one";
  if (S_ISDIR(info.st_mode)) return path + " is a directory, not a store file";
  return path + " is not a regular file (a device, FIFO or socket)";
}

}  // namespace

std::optional<std::string> StorePathProblem(const std::string& path) {
  if (path.empty()) return "the store file name is empty";
  // SQLite opens the -wal and -shm by name: a link planted there would be followed.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (auto problem = NameProblem(path + suffix)) return problem;
  }
  return std::nullopt;
}

std::optional<std::string> StoreFolderProblem(const std::string& path, bool mayCreate) {
  const std::string folder = FolderOf(path);
  struct stat info {};
  // stat follows links, so a folder reached through one is judged by where it leads.
  if (::stat(folder.c_str(), &info) != 0) {
    if (errno == ENOENT && mayCreate) return std::nullopt;
    if (errno == ENOENT) return "the folder " + folder + " of " + path + " does not exist";
    return "cannot look at the folder " + folder + ": " + std::strerror(errno);
  }
  if (!S_ISDIR(info.st_mode)) return folder + " is not a folder";
  // In a sticky folder only a file's owner can remove or rename it.
  if ((info.st_mode & S_ISVTX) != 0) return std::nullopt;
  // The sticky test has to come first: /tmp usually belongs to root and would be refused here.
  if (info.st_uid != ::geteuid()) {
    return "the folder " + folder + " belongs to another user (uid " + std::to_string(info.st_uid) +
           "), who could replace the save; keep the store in a folder of your own";
  }
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return std::string("the folder ") + folder + " is writable by " +
           ((info.st_mode & S_IWOTH) != 0 ? "everyone" : "its group") +
           ", who could replace the save; remove that write permission or use another folder";
  }
  return std::nullopt;
}

std::optional<std::string> NotOwnFileProblem(const std::string& name, uid_t owner, mode_t mode) {
  if (owner != ::geteuid()) {
    return name + " belongs to another user (uid " + std::to_string(owner) +
           "), who could change the save through it; a save uses only files of your own";
  }
  if ((mode & (S_IWGRP | S_IWOTH)) != 0) {
    return name + " is writable by " + ((mode & S_IWOTH) != 0 ? "everyone" : "its group") +
           ", who could change the save through it; remove that write permission (chmod go-w)";
  }
  return std::nullopt;
}

std::optional<std::string> StoreFilesProblem(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal", ".lock"}) {
    const std::string name = path + suffix;
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0) continue;
    if (auto problem = NotOwnFileProblem(name, info.st_uid, info.st_mode)) return problem;
  }
  return std::nullopt;
}

// Works through the prefixes, parents first: "a/b/c" makes a, then a/b, then a/b/c. The search
// starts at 1 so that the leading slash of an absolute path is not taken as a part of its own.
// After a failure the folders already made stay.
bool CreateDirectories(const std::string& dir, std::string& error) {
  for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
    const std::string part = dir.substr(0, slash);
    // Only a folder made here gets its mode set: umask may strip bits from 0700, it
    // must not loosen it either.
    if (::mkdir(part.c_str(), 0700) == 0) {
      ::chmod(part.c_str(), 0700);
    } else if (errno != EEXIST) {
      error = "cannot create " + part + ": " + std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}

}  // namespace centurion::rt
