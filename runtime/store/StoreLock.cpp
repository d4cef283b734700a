/*
 * Takes an flock on a file next to the store and ties it to a descriptor owned by one StoreLock.
 * Closing that descriptor releases the lock, so destruction and move assignment need no explicit
 * unlock.
 */
#include "runtime/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace centurion::rt {

StoreLock::~StoreLock() {
  if (fd_ >= 0) ::close(fd_);
}

StoreLock::StoreLock(StoreLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

StoreLock::Outcome StoreLock::Acquire(const std::string& storePath, StoreLock& lock, std::string* error) {
  const std::string path = storePath + ".lock";
  // O_CLOEXEC matters for the lock itself: a program started by the game would otherwise inherit
  // the descriptor and could keep the lock after the game exits.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) {
    if (error) *error = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return Outcome::Failed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    if (error) *error = "cannot lock the store: " + path + " is not a regular file";
    return Outcome::Failed;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Saved before close, which may overwrite errno.
    const int cause = errno;
    ::close(fd);
    if (cause == EWOULDBLOCK) {
      if (error) *error = StoreBusyMessage(storePath);
      return Outcome::Busy;
    }
    if (error) *error = "cannot lock " + path + ": " + std::strerror(cause);
    return Outcome::Failed;
  }
  // Assigning an empty lock closes any descriptor that `lock` held before, which the plain store
  // below would leak.
  lock = StoreLock();
  lock.fd_ = fd;
  return Outcome::Held;
}

std::string StoreBusyMessage(const std::string& storePath) {
  return storePath + " is in use by another running game; quit that game first (nothing was written)";
}

}  // namespace centurion::rt
