#include "apps/common/CommandLine.h"

#include <exception>
#include <iostream>
#include <string>

#include "apps/Subcommands.h"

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

}  // namespace

int RunCommandLine(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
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

}  // namespace centurion::app
