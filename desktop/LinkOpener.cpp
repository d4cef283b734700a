#include "desktop/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

extern char** environ;

namespace centurion::desktop {

LinkOpener::LinkOpener(ErrorLog log, std::string program)
    : log_(std::move(log)), program_(std::move(program)) {}

LinkOpener::~LinkOpener() { Reap(); }

bool LinkOpener::IsOpenableLink(std::string_view url) {
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  if (!startsWithNoCase("http://") && !startsWithNoCase("https://")) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

bool LinkOpener::Open(const std::string& url) {
  if (!IsOpenableLink(url)) {
    log_("refused to open a link that is not an http or https address");
    return false;
  }
  std::vector<char> program(program_.begin(), program_.end());
  program.push_back('\0');
  std::vector<char> link(url.begin(), url.end());
  link.push_back('\0');
  char* argv[] = {program.data(), link.data(), nullptr};
  pid_t pid = 0;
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
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace centurion::desktop
