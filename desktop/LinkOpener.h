#pragma once
// Hands web links to the desktop's opener (`xdg-open`).
//
// Only http and https links are handed on, and only as an argument vector through
// posix_spawnp: no shell ever sees the text, so a link cannot run a command. Child
// processes are reaped without blocking; a failed spawn is one error line.

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace centurion::desktop {

class LinkOpener {
 public:
  using ErrorLog = std::function<void(std::string_view)>;
  explicit LinkOpener(ErrorLog log, std::string program = "xdg-open");
  ~LinkOpener();
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  // True when the opener was started for the link.
  bool Open(const std::string& url);
  // Collects finished openers; called once per frame.
  void Reap();

  // The rule of runtime/WebLink.h.
  static bool IsOpenableLink(std::string_view url);

 private:
  ErrorLog log_;
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace centurion::desktop
