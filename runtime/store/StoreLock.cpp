#include "runtime/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "runtime/store/StorePath.h"

namespace centurion::rt {

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the name still leads to the open file (not removed, not replaced).
bool NameLeadsTo(const std::string& path, int fd) {
  struct stat opened {
  }, named{};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && SameFile(opened, named);
}

enum class Attempt { Held, Stale, Busy, Failed };

// One try: open (or create) the lock file and lock it without waiting.
Attempt TryLock(const std::string& path, int& fd, std::string* error) {
  fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) {
    if (error) *error = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return Attempt::Failed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    if (error) *error = "cannot lock the store: " + path + " is not a regular file";
    return Attempt::Failed;
  }
  // Another user's lock file, or one others may write, could be held or removed by them.
  if (auto problem = NotOwnFileProblem(path, info.st_uid, info.st_mode)) {
    ::close(fd);
    if (error) *error = "cannot lock the store: " + *problem;
    return Attempt::Failed;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int cause = errno;
    ::close(fd);
    if (cause == EWOULDBLOCK) return Attempt::Busy;
    if (error) *error = "cannot lock " + path + ": " + std::strerror(cause);
    return Attempt::Failed;
  }
  if (NameLeadsTo(path, fd)) return Attempt::Held;
  ::close(fd);  // the holder removed it as it let go: the name is free again
  return Attempt::Stale;
}

// Locks the file at `path`, trying again while holders let go at the same moment.
StoreLock::Outcome LockAt(const std::string& path, const std::string& storePath, int& fd,
                          std::string* error) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    switch (TryLock(path, fd, error)) {
      case Attempt::Held:
        return StoreLock::Outcome::Held;
      case Attempt::Stale:
        continue;
      case Attempt::Busy:
        if (error) *error = StoreBusyMessage(storePath);
        return StoreLock::Outcome::Busy;
      case Attempt::Failed:
        return StoreLock::Outcome::Failed;
    }
  }
  if (error) *error = "cannot lock " + path + ": it keeps being removed";
  return StoreLock::Outcome::Failed;
}

}  // namespace

StoreLock::~StoreLock() { Release(); }

void StoreLock::Release() {
  if (fd_ < 0) return;
  // Removed while still locked, and only while the name is still this file.
  if (NameLeadsTo(path_, fd_)) ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

StoreLock::StoreLock(StoreLock&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
  if (this != &other) {
    Release();
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

StoreLock::Outcome StoreLock::Acquire(const std::string& storePath, StoreLock& lock, std::string* error) {
  const std::string path = storePath + ".lock";
  int fd = -1;
  const Outcome outcome = LockAt(path, storePath, fd, error);
  if (outcome != Outcome::Held) return outcome;
  lock = StoreLock();
  lock.path_ = path;
  lock.fd_ = fd;
  return Outcome::Held;
}

bool StoreLock::StillHeld() const { return fd_ < 0 || NameLeadsTo(path_, fd_); }

StoreLock::Standing StoreLock::Retake(std::string* error) {
  const std::string storePath = path_.substr(0, path_.size() - 5);
  std::string why;
  int fd = -1;
  const Outcome outcome = LockAt(path_, storePath, fd, &why);
  ::close(fd_);  // the file this lock held is not the save's lock any more
  fd_ = outcome == Outcome::Held ? fd : -1;
  if (outcome != Outcome::Held) {
    if (error) {
      *error = "preference store: the lock file " + path_ + " was removed or replaced while the game ran, " +
               (outcome == Outcome::Busy ? "and another game holds the new one"
                                         : "and it cannot be locked again (" + why + ")") +
               "; this game saves nothing more, so that two games never write one save";
    }
    return Standing::Lost;
  }
  if (error) {
    *error = "preference store: the lock file " + path_ +
             " was removed or replaced while the game ran; locked the file at its name again";
  }
  return Standing::Retaken;
}

std::string StoreBusyMessage(const std::string& storePath) {
  return storePath + " is in use by another running game; quit that game first (nothing was written)";
}

}  // namespace centurion::rt
