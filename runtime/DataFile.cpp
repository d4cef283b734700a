/*
 * Opens the path once and makes its checks on that descriptor, so the file examined is the file
 * read. The size is tested before reading, from fstat, and again as chunks arrive. Failures leave
 * through one lambda, which puts the path before the reason.
 */
#include "runtime/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace centurion::rt {

namespace {

// Closes the file on each way out of the reader; a failed open holds -1 and closes nothing.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Rounds down to whole units of 1048576 bytes: 8388608 gives "8 MB".
std::string Megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

}  // namespace

std::optional<std::string> ReadDataFile(const std::string& path, std::string* error, std::size_t limit) {
  auto failed = [&](const std::string& why) -> std::optional<std::string> {
    ReportError(error, path + ": " + why);
    return std::nullopt;
  };
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) return failed(std::string("cannot be read (") + std::strerror(errno) + ")");
  struct stat info {};
  if (::fstat(file.fd, &info) != 0)
    return failed(std::string("cannot be read (") + std::strerror(errno) + ")");
  if (!S_ISREG(info.st_mode))
    return failed("is not a regular file (a folder, FIFO or device); it is not read");
  // A file of exactly limit bytes still passes.
  if (static_cast<std::uint64_t>(info.st_size) > limit)
    return failed("is larger than " + Megabytes(limit) + "; a data file is never that big");
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
    // A signal cut the call short before it read anything, so the read is repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
    // It may grow while it is read.
    if (bytes.size() > limit)
      return failed("is larger than " + Megabytes(limit) + "; a data file is never that big");
  }
  return bytes;
}

}  // namespace centurion::rt
