/*
 * Turns one input line into one JSON answer. AnswerLine parses the line, finds the handler by its
 * first word in a table built once from the command groups, and runs it through AnswerWith, which
 * turns exceptions into error answers. Handlers check their own arguments with ExpectArgs and
 * quote user text with Shown.
 */
#include "apps/drive/Session.h"

#include <exception>

#include "apps/drive/Commands.h"
#include "apps/drive/Errors.h"
#include "apps/drive/LineParser.h"

namespace centurion::drive {
namespace {

constexpr std::size_t kShownLength = 80;

void Quit(Session& session, const Words& words, Json&) {
  ExpectArgs(words, 0, 0, "quit");
  session.Finish();
}

// Built on the first call and constant afterwards, so the groups are registered once.
const CommandTable& Table() {
  static const CommandTable table = [] {
    CommandTable t;
    AddSceneCommands(t);
    AddFieldCommands(t);
    AddServiceCommands(t);
    AddFpsCommands(t);
    t["quit"] = &Quit;
    return t;
  }();
  return table;
}

std::string ErrorAnswer(std::string_view message) {
  return JsonText(Json{{"ok", false}, {"error", message}});
}

}  // namespace

std::string Cut(std::string_view name) {
  // Counts bytes: 80 pass unchanged, while 81 become the first 80 plus three dots.
  if (name.size() <= kShownLength) return std::string(name);
  return std::string(name.substr(0, kShownLength)) + "...";
}

std::string Shown(std::string_view name) { return "'" + Cut(name) + "'"; }

void ExpectArgs(const Words& words, std::size_t least, std::size_t most, const char* usage) {
  // The command word is not counted. The list must not be empty, or this unsigned subtraction
  // would wrap round.
  const std::size_t given = words.size() - 1;
  if (given < least || given > most) Fail(std::string("usage: ") + usage);
}

std::string AnswerWith(const std::function<void(Json&)>& handler) {
  try {
    // Fields added before a handler throws are lost with this object, so an error answer never
    // carries half a result.
    Json answer{{"ok", true}};
    handler(answer);
    return JsonText(answer);
  } catch (const CommandError& e) {
    return ErrorAnswer(e.message);
  } catch (const std::exception& e) {
    return ErrorAnswer(std::string("the command failed: ") + e.what());
  } catch (...) {
    return ErrorAnswer("the command failed");
  }
}

std::string OverlongLineAnswer() {
  // Shifting by 20 bits turns bytes into units of 1048576.
  return ErrorAnswer("the line is longer than " + std::to_string(kMaxLineBytes >> 20) +
                     " MB; it was skipped up to its end");
}

std::string AnswerLine(Session& session, std::string_view line) {
  const ParsedLine parsed = ParseLine(line);
  if (parsed.skip) return {};
  // Skipped and malformed lines return before words.front() is used, which needs at least one
  // word.
  if (!parsed.error.empty()) return ErrorAnswer(parsed.error);
  const auto it = Table().find(parsed.words.front());
  if (it == Table().end()) return ErrorAnswer("unknown command " + Shown(parsed.words.front()));
  return AnswerWith([&](Json& answer) { it->second(session, parsed.words, answer); });
}

}  // namespace centurion::drive
