#include "apps/common/CommandLine.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "apps/Subcommands.h"
#include "apps/common/Output.h"

namespace centurion::app {
namespace {

constexpr int kUsageExit = 2;

// One line of error on stderr.
int UsageFailure(std::string message) {
  for (char& c : message)
    if (c == '\n' || c == '\r') c = ' ';
  while (!message.empty() && message.back() == ' ') message.pop_back();
  std::cerr << "centurion: " << message << '\n';
  return kUsageExit;
}

// The deepest subcommand the parse reached (app itself when none).
const CLI::App& DeepestParsed(const CLI::App& app) {
  const CLI::App* at = &app;
  for (auto subs = at->get_subcommands(); !subs.empty(); subs = at->get_subcommands()) at = subs.front();
  return *at;
}

// CLI11 says only "A subcommand is required" when a command that needs one gets a
// word it does not know, or nothing; this names the word and the choices.
std::string MissingSubcommandMessage(const CLI::App& app) {
  const CLI::App& at = DeepestParsed(app);
  std::string choices;
  for (const CLI::App* sub : at.get_subcommands([](const CLI::App*) { return true; }))
    choices += (choices.empty() ? "" : ", ") + sub->get_name();
  const std::string who = at.get_parent() ? at.get_name() + ": " : "";
  std::vector<std::string> words = at.remaining(true);
  if (words.empty()) words = app.remaining(true);
  if (!words.empty() && words.front().rfind('-', 0) != 0)
    return who + "unknown subcommand '" + words.front() + "' (one of: " + choices + ")";
  return who + "a subcommand is required (one of: " + choices + ")";
}

bool NeedsSubcommand(const CLI::App& app) {
  const CLI::App& at = DeepestParsed(app);
  return at.get_require_subcommand_min() > 0 && at.get_subcommands().empty();
}

// Parses argv into app and runs the chosen subcommand; the exit code.
int RunParsed(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::RequiredError& e) {
    return UsageFailure(NeedsSubcommand(app) ? MissingSubcommandMessage(app) : e.what());
  } catch (const CLI::ParseError& e) {
    return UsageFailure(e.what());
  } catch (const UsageError& e) {
    return UsageFailure(e.what());
  } catch (const ExitCode& e) {
    return e.code;
  } catch (const std::exception& e) {
    std::cerr << "centurion: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int RunCommandLine(CLI::App& app, int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a closed reader is a failed write, reported, not a death
  return ExitCodeAfterOutput(RunParsed(app, argc, argv));
}

}  // namespace centurion::app
