/*
 * Checks a link in order: scheme, something after it, then its bytes. The first failed check
 * supplies the reason.
 */
#include "runtime/WebLink.h"

#include <algorithm>
#include <cctype>

namespace centurion::rt {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool IsControl(char c) {
  // Where char is signed, a byte such as 0xC3 is negative and would count as below 0x20 without
  // this cast.
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f;
}

}  // namespace

std::string WebLinkRefusal(std::string_view url) {
  std::string_view scheme;
  if (StartsWithNoCase(url, "http://"))
    scheme = "http://";
  else if (StartsWithNoCase(url, "https://"))
    scheme = "https://";
  else
    return "refused to open a link that is not an http or https address";
  if (url.size() == scheme.size()) return "refused to open a link with nothing after " + std::string(scheme);
  if (std::any_of(url.begin(), url.end(), IsControl))
    return "refused to open a link that holds a control character";
  if (url.find(' ') != std::string_view::npos)
    return "refused to open a link that holds a space (a link writes it as %20)";
  return {};
}

}  // namespace centurion::rt
