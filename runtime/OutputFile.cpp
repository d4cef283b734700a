#include "runtime/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runtime/DataFile.h"

namespace centurion::rt {

namespace {

// A name beside `path` that no other writer of this process or another one takes.
std::string PartName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

}  // namespace

bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string* error) {
  // Only a file is replaced: a device, a FIFO or a link under the name stays as it is.
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    ReportError(error, "could not write " + path + ": it is not a regular file");
    return false;
  }
  const std::string part = PartName(path);
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    ReportError(error, "could not write " + path + ": " + std::strerror(errno));
    return false;
  }
  // The sync is where a full disk shows on file systems that allocate late.
  bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int cause = errno;
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(part.c_str(), path.c_str()) != 0) {
    const int why = written ? errno : cause;
    ::unlink(part.c_str());
    ReportError(error, "could not write " + path + ": " + std::strerror(why != 0 ? why : EIO));
    return false;
  }
  return true;
}

}  // namespace centurion::rt
