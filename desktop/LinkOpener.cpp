/*
 * Checks a link before starting a child process for it, and keeps the pid of each child it starts
 * until Reap finds that child no longer needs waiting for.
 */
#include "desktop/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "runtime/WebLink.h"

extern char** environ;

namespace centurion::desktop {

LinkOpener::LinkOpener(ErrorLog log, std::string program)
    : log_(std::move(log)), program_(std::move(program)) {}

LinkOpener::~LinkOpener() { Reap(); }

bool LinkOpener::IsOpenableLink(std::string_view url) { return rt::WebLinkRefusal(url).empty(); }

bool LinkOpener::Open(const std::string& url) {
  if (const std::string refusal = rt::WebLinkRefusal(url); !refusal.empty()) {
    log_(refusal);
    return false;
  }
  // The argument array needs writable, null-terminated strings, so both texts are copied.
  std::vector<char> program(program_.begin(), program_.end());
  program.push_back('\0');
  std::vector<char> link(url.begin(), url.end());
  link.push_back('\0');
  char* argv[] = {program.data(), link.data(), nullptr};
  pid_t pid = 0;
  // The spawn call returns the error number itself, which is why strerror takes rc rather than
  // errno.
  const int rc = posix_spawnp(&pid, program.data(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    log_(std::string("could not start the link opener ") + program_ + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void LinkOpener::Reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    // Zero means still running, so the pid stays; a collected child or a wait error drops it.
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace centurion::desktop
