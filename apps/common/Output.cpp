/*
 * Turns a failed write to standard output into a nonzero exit code, by flushing both the C++
 * stream and C's stdout before the program ends.
 */
#include "apps/common/Output.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace centurion::app {

bool StandardOutputWritten(std::string* why) {
  // Cleared so that an errno left by earlier work is not reported as the reason.
  errno = 0;
  std::cout.flush();
  const bool streamFailed = !std::cout;
  // ferror also catches a write that failed before this flush.
  const bool fileFailed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  if (!streamFailed && !fileFailed) return true;
  if (why) {
    *why = std::string("standard output cannot be written") +
           (errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : std::string());
  }
  return false;
}

int ExitCodeAfterOutput(int code) {
  std::string why;
  if (StandardOutputWritten(&why)) return code;
  std::cerr << "centurion: " << why << '\n';
  return code == 0 ? 1 : code;
}

void ExitLeavingMemory(int code) { std::exit(ExitCodeAfterOutput(code)); }

}  // namespace centurion::app
