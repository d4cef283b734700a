#pragma once
// Which links the game may hand to a browser, and why one is refused. The headless
// world and the desktop's opener both ask here, so the two never disagree.
//
// Openable: http:// or https:// (any case), then something, and no byte that a
// link may not hold as it stands: a control character, or a space (a browser
// would see two words; a link writes it as %20).

#include <string>
#include <string_view>

namespace centurion::rt {

// Empty when url may be opened; otherwise the error line to log, which names the
// reason but never repeats the link (it may hold anything).
std::string WebLinkRefusal(std::string_view url);

}  // namespace centurion::rt
