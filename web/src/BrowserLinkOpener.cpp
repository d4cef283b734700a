// desktop/LinkOpener.h in a browser page: a link opens in a new tab, with nothing of the
// page handed to it (no opener, no referrer). The same rule decides which links may
// leave the game (runtime/WebLink.h); there are no opener processes to collect.

#include <emscripten.h>

#include "desktop/LinkOpener.h"
#include "runtime/WebLink.h"

namespace centurion::desktop {
namespace {

// clang-format off
// window.open gives nothing back with "noopener"; a refused pop-up is the browser's say.
EM_JS(void, centurion_open_in_new_tab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
// clang-format on

}  // namespace

LinkOpener::LinkOpener(ErrorLog log, std::string program)
    : log_(std::move(log)), program_(std::move(program)) {}

LinkOpener::~LinkOpener() = default;

bool LinkOpener::IsOpenableLink(std::string_view url) { return rt::WebLinkRefusal(url).empty(); }

bool LinkOpener::Open(const std::string& url) {
  if (const std::string refusal = rt::WebLinkRefusal(url); !refusal.empty()) {
    log_(refusal);
    return false;
  }
  centurion_open_in_new_tab(url.c_str());
  return true;
}

void LinkOpener::Reap() {}

}  // namespace centurion::desktop
