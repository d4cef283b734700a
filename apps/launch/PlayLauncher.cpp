// `centurion play` in the headless program: the window lives in a program of its own,
// centurion-play, so that drive, sim and prefs never load the desktop's libraries.
// This subcommand only finds that program and hands it every argument; where it is
// not there or cannot be started, it reads play's options itself, says so and runs the
// headless campaign simulator on them (apps/common/PlayOptions.h).

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "apps/Subcommands.h"
#include "apps/common/CommandLine.h"
#include "apps/common/PlayOptions.h"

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

// No window program: play's own options are read here, with the same words and checks,
// and the headless campaign runs on them.
[[noreturn]] void RunSimulatorInstead(const std::string& why, const std::vector<std::string>& arguments) {
  CLI::App app{"Centurion: the game, headless where no window program is installed.", "centurion"};
  app.require_subcommand(1);
  AddPlaySubcommand(app, [&why](const PlayOptions& options) { PlayHeadlessInstead(why, options); });
  // Its help says what it is, so a look at `centurion play --help` tells which program answers.
  app.get_subcommand("play")->description(
      "Play the game: the window program is not installed (`apt install centurion-play`), so this plays the "
      "campaign headless with a bot instead.");
  std::vector<std::string> words{"centurion", "play"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  throw ExitCode{RunCommandLine(app, static_cast<int>(argv.size()), argv.data())};
}

[[noreturn]] void StartWindowProgram(const std::vector<std::string>& arguments) {
  std::vector<std::string> words{"centurion", "play"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  std::string why =
      "the window program is not installed beside this one (`apt install centurion-play` installs it)";
  for (const fs::path& candidate : WindowProgramCandidates(RunningProgram())) {
    std::error_code ec;
    if (!fs::is_regular_file(candidate, ec)) continue;
    execv(candidate.c_str(), argv.data());
    why = "the window program " + candidate.string() + " could not be started (" + std::strerror(errno) + ")";
  }
  RunSimulatorInstead(why, arguments);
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
