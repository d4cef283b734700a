// centurion: the game's headless program; its work is done by subcommands
// (apps/Subcommands.h). `play` hands over to the window program, centurion-play
// (apps/play/), so this one links no desktop library.

#include "apps/Subcommands.h"
#include "apps/common/CommandLine.h"

int main(int argc, char** argv) {
  CLI::App app{
      "Centurion, a first-person shooter of 100 missions. `play` opens the game in a window; "
      "`drive`, `sim` and `prefs` work without one: a scripted game for QA, a campaign played "
      "by a bot, the saved state. Run a subcommand; each has --help.",
      "centurion"};
  app.require_subcommand(1);
  centurion::app::AddDriveCommand(app);
  centurion::app::AddSimCommand(app);
  centurion::app::AddPrefsCommand(app);
  centurion::app::AddPlayLauncher(app);
  return centurion::app::RunCommandLine(app, argc, argv);
}
