#pragma once
// The one way the programs (centurion, centurion-play) parse their command line and
// turn the subcommands' outcomes into exit codes (see apps/Subcommands.h).

#include <CLI/CLI.hpp>

namespace centurion::app {

// Parses argv into app and runs the chosen subcommand; returns the exit code, which is
// 1 instead of 0 when standard output could not be written (said in one line). SIGPIPE
// is ignored from here on.
int RunCommandLine(CLI::App& app, int argc, char** argv);

}  // namespace centurion::app
