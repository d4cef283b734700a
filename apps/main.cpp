// centurion: the game's one program; its work is done by subcommands (apps/Subcommands.h).

#include <exception>
#include <iostream>
#include <string>

#include "apps/Subcommands.h"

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

int main(int argc, char** argv) {
  CLI::App app{"Centurion: the game, headless. Run a subcommand; each has --help.", "centurion"};
  app.require_subcommand(1);
  centurion::app::AddDriveCommand(app);
  centurion::app::AddSimCommand(app);
  centurion::app::AddPrefsCommand(app);
  centurion::app::AddPlayCommand(app);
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
  } catch (const centurion::app::UsageError& e) {
    return UsageFailure(e.what());
  } catch (const centurion::app::ExitCode& e) {
    return e.code;
  } catch (const std::exception& e) {
    std::cerr << "centurion: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
