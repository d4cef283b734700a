// centurion-play: the game in a window, the program behind `centurion play`, which
// hands it every argument (`centurion play --drive SCRIPT ...`). Run by itself it takes
// the same options. It has the simulator too, to fall back on where no window opens.

#include <string_view>
#include <vector>

#include "apps/Subcommands.h"
#include "apps/common/CommandLine.h"
#include "desktop/AudioMixer.h"

int main(int argc, char** argv) {
  centurion::desktop::QuietSoundLibraries();  // before any thread starts
  CLI::App app{"Centurion: the game in a window.", "centurion"};
  app.require_subcommand(1);
  centurion::app::AddPlayCommand(app);
  centurion::app::AddSimCommand(app);
  app.get_subcommand("sim")->group("");  // only the fallback uses it
  // `centurion-play OPTIONS` means `centurion play OPTIONS`.
  std::vector<char*> args(argv, argv + argc);
  const std::string_view first = argc > 1 ? argv[1] : "";
  char play[] = "play";
  if (first != "play" && first != "sim") args.insert(args.begin() + 1, play);
  return centurion::app::RunCommandLine(app, static_cast<int>(args.size()), args.data());
}
