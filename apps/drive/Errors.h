#pragma once
// How a driver command reports a bad line: it throws CommandError with one
// sentence, and AnswerLine turns it into {"ok":false,"error":...}. Nothing that a
// command changed before the check stays half done, because every command checks
// its words before it acts.

#include <string>
#include <string_view>

namespace centurion::drive {

struct CommandError {
  std::string message;
};

[[noreturn]] inline void Fail(std::string message) { throw CommandError{std::move(message)}; }

// A name from the input as an error message shows it, cut short when long; Shown
// quotes it as well.
std::string Cut(std::string_view name);
std::string Shown(std::string_view name);

}  // namespace centurion::drive
