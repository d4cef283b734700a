// `centurion play`: the game in a window (the desktop platform), from the splash on
// the default preference store; or, with --drive, the driver's commands against the
// windowed game, answered on standard output as `centurion drive` answers them.
// Where no window can be opened it says so and runs the headless campaign simulator
// on play's run options instead (apps/common/PlayOptions.h).

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/Subcommands.h"
#include "apps/common/GameRegistry.h"
#include "apps/common/Output.h"
#include "apps/common/PlayOptions.h"
#include "apps/common/RunOptions.h"
#include "apps/common/StopSignals.h"
#include "apps/drive/LineParser.h"
#include "apps/drive/Session.h"
#include "runtime/OutputFile.h"
#include "runtime/store/SqliteBackend.h"

#if defined(CENTURION_HAS_DESKTOP)
#include "apps/play/WindowCommands.h"
#include "apps/play/WindowProbe.h"
#include "desktop/DesktopGame.h"
#include "desktop/DesktopLoop.h"
#include "desktop/DesktopWindow.h"
#endif

namespace centurion::app {
namespace {

#if defined(CENTURION_HAS_DESKTOP)
// Runs a driver script's lines (from the descriptor `in`) against the windowed game
// until its end, `quit`, the window closing or a stop signal; the window's own commands
// come first. Answers that cannot be written stop the game, as in `centurion drive`.
void RunScript(int in, drive::Session& session, desktop::DesktopGame& game, rt::Runtime& runtime) {
  LineReader lines(drive::kMaxLineBytes, in);
  std::string line;
  while (!session.finished() && !game.closeRequested()) {
    const LineReader::Read read = lines.Next(line);
    if (read == LineReader::Read::End) break;
    std::optional<std::string> answer;
    if (read == LineReader::Read::TooLong) answer = drive::OverlongLineAnswer();
    if (!answer) answer = AnswerWindowLine(game, line);
    if (!answer) answer = drive::AnswerLine(session, line);
    if (answer->empty()) continue;
    std::cout << *answer << '\n';
    if (std::string why; !StandardOutputWritten(&why)) StopForBrokenOutput(runtime, why);
  }
}

// The --drive script, then the screenshot and layout files asked for after it; the exit code.
int DriveWindow(desktop::DesktopGame& game, rt::Runtime& runtime, const PlayOptions& o, int in) {
  drive::Session session(runtime);
  // The driver's frames are the window's: the world's frame at the fixed step, then drawn.
  session.SetFrameRunner([&game, &runtime] { game.Step(runtime.world().dt()); });
  RunScript(in, session, game, runtime);
  int exitCode = 0;
  std::string error;
  if (!o.screenshot.empty() && !game.SaveScreenshot(o.screenshot, &error)) {
    std::cerr << "centurion play: " << error << '\n';
    exitCode = 1;
  }
  if (!o.layout.empty() && !rt::WriteFileWhole(o.layout, JsonText(DescribeLayout(game)) + "\n", &error)) {
    std::cerr << "centurion play: " << error << '\n';
    exitCode = 1;
  }
  return exitCode;
}

// A player's game: from the splash until the window closes, its log on standard error.
void PlayFromSplash(desktop::DesktopGame& game, rt::Runtime& runtime) {
  // The lines logged while the store loaded came before the echo: said again with it.
  std::vector<rt::LogLine> early = runtime.world().TakeLog();
  runtime.world().SetLogEcho(true);
  for (const rt::LogLine& line : early) runtime.world().Log(line.level, line.text);
  std::string error;
  if (!runtime.world().LoadSceneNow("Splash", &error)) {
    std::cerr << "centurion play: " << error << '\n';
    throw ExitCode{1};
  }
  desktop::RunUntilClosed(game);
}

desktop::GameOptions GameOptionsFrom(const PlayOptions& o) {
  desktop::GameOptions options;
  options.driven = !o.drive.empty();
  options.openLinks = !o.noLinks;
  options.useStoredSize = !o.sizeGiven;
  options.touch = o.touch;
  options.videoCards = o.drive.empty() || o.videoCards;
  options.safeInsets = {o.margins[0], o.margins[1], o.margins[2], o.margins[3]};
  options.dpi = o.dpi;
  return options;
}

// The script's descriptor: standard input for "-", else the file, kept open for the run.
int OpenScript(const std::string& drive) {
  if (drive.empty() || drive == "-") return STDIN_FILENO;
  const int fd = ::open(drive.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw UsageError("--drive: cannot read " + drive);
  return fd;
}

void RunPlay(const PlayOptions& o) {
  const int script = OpenScript(o.drive);
  InstallStopSignals();  // before the store opens, so a stop during the start waits for a frame's end
  // The store's name is checked and its lock taken before a window opens, so a bad
  // --store reads as in every subcommand and a second game never shows a window.
  std::unique_ptr<rt::StoreBackend> backend = OpenPlayStore(o);
  desktop::WindowOptions windowOptions;
  windowOptions.width = o.width;
  windowOptions.height = o.height;
  windowOptions.gles = o.gles;
  std::string error;
  std::unique_ptr<desktop::DesktopWindow> window = desktop::DesktopWindow::Open(windowOptions, &error);
  if (!window) {
    backend.reset();  // the simulator takes the store again
    PlayHeadlessInstead(error, o);
  }
  const desktop::GameOptions gameOptions = GameOptionsFrom(o);
  rt::Runtime runtime(WorldOptionsFrom(o.run), FullGameRegistry(), std::move(backend),
                      gameOptions.driven ? StoreOptionsPrintingProblems() : rt::PrefStoreOptions{});
  const rt::Hook stopOnSignal = StopAtFrameEndOnSignal(runtime);
  int exitCode = 0;
  {
    desktop::DesktopGame game(runtime, *window, gameOptions);
    if (gameOptions.driven)
      exitCode = DriveWindow(game, runtime, o, script);
    else
      PlayFromSplash(game, runtime);
    if (o.stats) std::cerr << "centurion play: " << game.stats().Summary() << '\n';
  }
  if (const int signal = PendingStopSignal()) StopForSignal(runtime, signal);
  runtime.store().Flush();
  if (exitCode != 0) throw ExitCode{exitCode};
}
#else
void RunPlay(const PlayOptions& o) {
  PlayHeadlessInstead("this build has no desktop platform (CENTURION_DESKTOP is off)", o);
}
#endif

}  // namespace

void AddPlayCommand(CLI::App& app) { AddPlaySubcommand(app, RunPlay); }

}  // namespace centurion::app
