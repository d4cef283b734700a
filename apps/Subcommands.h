#pragma once
// The subcommands of the `centurion` program. Each lives in apps/<name>/ and adds
// itself with one function, Add<Name>Command(CLI::App&), which main.cpp calls. A
// subcommand's callback returns normally for exit code 0, throws UsageError for bad
// arguments (one line on stderr, exit code 2), or throws ExitCode to end with
// another code. CLI11 gives every subcommand --help.

#include <CLI/CLI.hpp>
#include <stdexcept>
#include <string>

namespace centurion::app {

// Bad arguments found after parsing: the message is printed as one line, exit code 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Ends the program with this exit code and no message.
struct ExitCode {
  int code;
};

void AddDriveCommand(CLI::App& app);
void AddSimCommand(CLI::App& app);
void AddPrefsCommand(CLI::App& app);
// The window (apps/play/, in the centurion-play program).
void AddPlayCommand(CLI::App& app);
// `play` in the headless program: runs centurion-play with every argument.
void AddPlayLauncher(CLI::App& app);

}  // namespace centurion::app
