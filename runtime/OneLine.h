// Text from a data file or a command, made safe to quote in a one-line message: control bytes
// (a newline, a tab, an escape) are shown as \xNN, and a long text is cut with "...".
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace centurion::rt {

std::string OneLine(std::string_view text, std::size_t maxLength = std::numeric_limits<std::size_t>::max());

}  // namespace centurion::rt
