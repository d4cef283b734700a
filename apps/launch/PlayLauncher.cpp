// `centurion play` in the headless program: the window lives in a program of its own,
// centurion-play, so that drive, sim and prefs never load the desktop's libraries.
// This subcommand only finds that program and hands it every argument; where it is
// not there or cannot be started, it says so and runs the headless campaign simulator,
// as a build without the window does.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "apps/Subcommands.h"

namespace centurion::app {
namespace {

namespace fs = std::filesystem;

fs::path RunningProgram() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

// Beside this program (the build tree, or one bin/ directory), else the installed
// PREFIX/libexec/centurion/ next to PREFIX/bin/.
std::vector<fs::path> WindowProgramCandidates(const fs::path& self) {
  const fs::path dir = self.parent_path();
  return {dir / "centurion-play", dir.parent_path() / CENTURION_LIBEXEC_DIR / "centurion-play"};
}

[[noreturn]] void RunSimulatorInstead(const std::string& why) {
  std::cerr << "centurion play: " << why
            << "; running the headless campaign simulator instead (centurion sim)\n";
  char program[] = "centurion";
  char sim[] = "sim";
  char* argv[] = {program, sim, nullptr};
  execv("/proc/self/exe", argv);
  std::cerr << "centurion play: could not start the simulator: " << std::strerror(errno) << '\n';
  throw ExitCode{1};
}

[[noreturn]] void StartWindowProgram(const std::vector<std::string>& arguments) {
  std::vector<std::string> words{"centurion", "play"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  std::string why = "the window program (centurion-play) is not installed beside this one";
  for (const fs::path& candidate : WindowProgramCandidates(RunningProgram())) {
    std::error_code ec;
    if (!fs::is_regular_file(candidate, ec)) continue;
    execv(candidate.c_str(), argv.data());
    why = "the window program " + candidate.string() + " could not be started (" + std::strerror(errno) + ")";
  }
  RunSimulatorInstead(why);
}

}  // namespace

void AddPlayLauncher(CLI::App& app) {
  CLI::App* play = app.add_subcommand("play", "Play the game in a window (SDL2, OpenGL, Dear ImGui).");
  // Every argument, --help included, belongs to the window program.
  play->set_help_flag();
  play->prefix_command();
  play->callback([play] { StartWindowProgram(play->remaining()); });
}

}  // namespace centurion::app
