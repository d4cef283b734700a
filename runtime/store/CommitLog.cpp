/*
 * Opens and checks the log file, then sets two callbacks in the store options that append a line
 * before and after a commit. The callbacks share the open file, which closes when the last copy of
 * them is gone. When a check fails the options stay as they were.
 */
#include "runtime/store/CommitLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "runtime/store/StorePath.h"

namespace centurion::rt {

namespace {

struct LogFile {
  int fd;
  ~LogFile() { ::close(fd); }
};

void WriteLine(const LogFile& file, const char* word, std::uint64_t digest) {
  // The longest line, "begin" with its digest, takes 5 + 1 + 16 + 1 characters and the terminator,
  // 24 bytes in all.
  char line[48];
  const int size =
      std::snprintf(line, sizeof line, "%s %016llx\n", word, static_cast<unsigned long long>(digest));
  if (size > 0) {
    // A short write to a local file is not expected; a failing log only weakens the test.
    [[maybe_unused]] const ssize_t written = ::write(file.fd, line, static_cast<std::size_t>(size));
  }
}

}  // namespace

bool AttachCommitLog(PrefStoreOptions& options, const std::string& path, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (auto problem = StoreFolderProblem(path, false)) return fail(*problem);
  // Non-blocking, so that a FIFO without a reader fails at once instead of hanging.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == ELOOP) return fail(path + " is a symbolic link; it is never written through one");
    return fail("cannot open " + path + ": " + std::strerror(errno));
  }
  // Owned from here on, so the failing returns below also close the descriptor.
  const std::shared_ptr<const LogFile> file(new LogFile{fd});
  struct stat info {};
  // Type, owner and mode are read from the open descriptor, so they describe the very file the
  // lines go to, even if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return fail(path + " is not a regular file");
  if (auto problem = NotOwnFileProblem(path, info.st_uid, info.st_mode)) return fail(*problem);
  options.onCommitting = [file](std::uint64_t digest) { WriteLine(*file, "begin", digest); };
  options.onCommitted = [file](std::uint64_t digest) { WriteLine(*file, "done", digest); };
  return true;
}

}  // namespace centurion::rt
