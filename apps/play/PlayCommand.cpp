// `centurion play`: the game in a window (the desktop platform), from the splash on
// the default preference store; or, with --drive, the driver's commands against the
// windowed game, answered on standard output as `centurion drive` answers them.
// Where no window can be opened it says so and runs the headless campaign
// simulator instead (or, without one, the driver's demo script).

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/Subcommands.h"
#include "apps/common/GameRegistry.h"
#include "apps/common/Numbers.h"
#include "apps/common/RunOptions.h"
#include "apps/common/StopSignals.h"
#include "apps/drive/LineParser.h"
#include "apps/drive/Session.h"
#include "runtime/DataDir.h"
#include "runtime/store/MemoryBackend.h"
#include "runtime/store/SqliteBackend.h"

#if defined(CENTURION_HAS_DESKTOP)
#include "apps/play/WindowCommands.h"
#include "desktop/DesktopGame.h"
#include "desktop/DesktopWindow.h"
#endif

namespace centurion::app {
namespace {

struct PlayOptions {
  std::string drive;
  std::string screenshot;
  std::string layout;
  RunOptions run;
  int width = 1280;
  int height = 720;
  bool stats = false;
  bool noLinks = false;
  bool touch = false;
  bool gles = false;
  std::string safeArea;  // L,T,R,B in window pixels
  float dpi = 0.f;
  bool sizeGiven = false;  // --width or --height on the command line
};

// Used only where the desktop platform is built.
std::unique_ptr<rt::StoreBackend> MakeBackend(const PlayOptions& o) {
  // Driven runs default to memory, as the driver does; a player's run keeps its progress.
  return OpenGameStore(o.run, o.drive.empty() ? rt::DefaultStorePath() : std::string());
}

// Answers a line with the window's own commands (the play --drive additions), or
// nothing when the line is not one of them.
using WindowCommand = std::function<std::optional<std::string>(std::string_view)>;

// Runs a driver script's lines against the session until its end, `quit`, or shouldStop.
template <class ShouldStop>
void RunScript(std::istream& in, drive::Session& session, ShouldStop shouldStop,
               const WindowCommand& window = {}) {
  std::string line;
  while (!session.finished() && !shouldStop() && std::getline(in, line)) {
    std::optional<std::string> answer;
    if (window) answer = window(line);
    if (!answer) answer = drive::AnswerLine(session, line);
    if (!answer->empty()) std::cout << *answer << '\n' << std::flush;
  }
}

// No window: the campaign simulator when this program has one, else the driver demo.
void FallBack(const std::string& why, CLI::App* root, const PlayOptions& o) {
  const bool hasSim =
      !root->get_subcommands([](const CLI::App* sub) { return sub->get_name() == "sim"; }).empty();
  if (hasSim) {
    std::cerr << "centurion play: " << why
              << "; running the headless campaign simulator instead (centurion sim)\n";
    char program[] = "centurion";
    char sim[] = "sim";
    char* argv[] = {program, sim, nullptr};
    execv("/proc/self/exe", argv);
    std::cerr << "centurion play: could not start the simulator\n";
    throw ExitCode{1};
  }
  const std::filesystem::path demo =
      (o.run.data.empty() ? rt::DefaultDataDir() : std::filesystem::path(o.run.data)) / "demo.drive";
  std::ifstream in(demo);
  if (!in) {
    std::cerr << "centurion play: " << why << ", and there is neither a simulator nor a demo script to run\n";
    throw ExitCode{1};
  }
  std::cerr << "centurion play: " << why << "; running the driver's demo script headless instead\n";
  rt::Runtime runtime(WorldOptionsFrom(o.run), FullGameRegistry(), std::make_unique<rt::MemoryBackend>());
  drive::Session session(runtime);
  RunScript(in, session, [] { return false; });
}

// "L,T,R,B": four margins in pixels, 0 or more, that leave at least half the window.
std::array<float, 4> ParseSafeArea(const PlayOptions& o) {
  std::array<float, 4> margins{};
  if (o.safeArea.empty()) return margins;
  const char* usage =
      "--safe-area takes four margins L,T,R,B in pixels, 0 or more, that leave at least half the window";
  std::size_t start = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t comma = o.safeArea.find(',', start);
    if ((comma == std::string::npos) != (i == 3)) throw UsageError(usage);
    const auto value = ParseFloat32(std::string_view(o.safeArea).substr(start, comma - start));
    if (!value || !std::isfinite(*value) || *value < 0.f) throw UsageError(usage);
    margins[i] = *value;
    start = comma + 1;
  }
  if (margins[0] + margins[2] >= static_cast<float>(o.width) * 0.5f ||
      margins[1] + margins[3] >= static_cast<float>(o.height) * 0.5f)
    throw UsageError(usage);
  return margins;
}

#if defined(CENTURION_HAS_DESKTOP)
desktop::GameOptions GameOptionsFrom(const PlayOptions& o, const std::array<float, 4>& margins) {
  desktop::GameOptions gameOptions;
  gameOptions.driven = !o.drive.empty();
  gameOptions.openLinks = !o.noLinks;
  gameOptions.useStoredSize = !o.sizeGiven;
  gameOptions.touch = o.touch;
  gameOptions.safeInsets = {margins[0], margins[1], margins[2], margins[3]};
  gameOptions.dpi = o.dpi;
  return gameOptions;
}
#endif

void RunPlay(const PlayOptions& o, CLI::App* root) {
  if (o.width < 320 || o.height < 240 || o.width > 8192 || o.height > 8192)
    throw UsageError("--width and --height take a window size from 320x240 to 8192x8192");
  if ((!o.screenshot.empty() || !o.layout.empty()) && o.drive.empty())
    throw UsageError("--screenshot and --layout are written after a --drive script");
  const std::array<float, 4> margins = ParseSafeArea(o);
  if (!std::isfinite(o.dpi) || o.dpi < 0.f || o.dpi > 2000.f)
    throw UsageError("--dpi takes the screen's density in dots per inch, up to 2000");
  std::ifstream script;
  if (!o.drive.empty() && o.drive != "-") {
    script.open(o.drive);
    if (!script) throw UsageError("--drive: cannot read " + o.drive);
  }
  rt::WorldOptions worldOptions = WorldOptionsFrom(o.run);
#if defined(CENTURION_HAS_DESKTOP)
  // The store's name is checked and its lock taken before a window opens, so a bad
  // --store reads as in every subcommand and a second game never shows a window.
  std::unique_ptr<rt::StoreBackend> backend = MakeBackend(o);
  desktop::WindowOptions windowOptions;
  windowOptions.width = o.width;
  windowOptions.height = o.height;
  windowOptions.gles = o.gles;
  std::string error;
  std::unique_ptr<desktop::DesktopWindow> window = desktop::DesktopWindow::Open(windowOptions, &error);
  if (!window) return FallBack(error, root, o);

  const desktop::GameOptions gameOptions = GameOptionsFrom(o, margins);

  rt::Runtime runtime(std::move(worldOptions), FullGameRegistry(), std::move(backend),
                      gameOptions.driven ? StoreOptionsPrintingProblems() : rt::PrefStoreOptions{});
  StopAtFrameEndOnSignal(runtime);
  int exitCode = 0;
  {
    desktop::DesktopGame game(runtime, *window, gameOptions);
    if (gameOptions.driven) {
      drive::Session session(runtime);
      std::istream& in = o.drive == "-" ? std::cin : script;
      const WindowCommand windowCommand = [&](std::string_view line) { return AnswerWindowLine(game, line); };
      RunScript(
          in, session, [&] { return game.closeRequested() || PendingStopSignal() != 0; }, windowCommand);
      if (!o.screenshot.empty() && !game.SaveScreenshot(o.screenshot, &error)) {
        std::cerr << "centurion play: " << error << '\n';
        exitCode = 1;
      }
      if (!o.layout.empty()) {
        std::ofstream out(o.layout);
        out << game.LayoutJson() << '\n';
        if (!out) {
          std::cerr << "centurion play: could not write " << o.layout << '\n';
          exitCode = 1;
        }
      }
    } else {
      // The lines logged while the store loaded came before the echo: said again with it.
      std::vector<rt::LogLine> early = runtime.world().TakeLog();
      runtime.world().SetLogEcho(true);
      for (const rt::LogLine& line : early) runtime.world().Log(line.level, line.text);
      if (!runtime.world().LoadSceneNow("Splash", &error)) {
        std::cerr << "centurion play: " << error << '\n';
        throw ExitCode{1};
      }
      game.Run();
    }
    if (o.stats) std::cerr << "centurion play: " << game.stats().Summary() << '\n';
  }
  if (const int signal = PendingStopSignal()) StopForSignal(runtime, signal);
  runtime.store().Flush();
  if (exitCode != 0) throw ExitCode{exitCode};
#else
  (void)worldOptions;
  (void)margins;
  (void)MakeBackend(o);  // the same checks of --store as with a window
  FallBack("this build has no desktop platform (CENTURION_DESKTOP is off)", root, o);
#endif
}

}  // namespace

void AddPlayCommand(CLI::App& app) {
  auto options = std::make_shared<PlayOptions>();
  CLI::App* root = &app;
  CLI::App* play = app.add_subcommand("play", "Play the game in a window (SDL2, OpenGL, Dear ImGui).");
  play->add_option(
      "--drive", options->drive,
      "run driver commands from SCRIPT ('-' for standard input) against the windowed game; the window adds "
      "screenshot FILE, layout FILE, look HEADING [PITCH], stats, pad BUTTON, pad down|up BUTTON, pad axis "
      "AXIS VALUE, "
      "touch down|move|up ID X Y and window");
  play->add_option("--screenshot", options->screenshot,
                   "after the --drive script, write the window as PNG to FILE");
  play->add_option("--layout", options->layout,
                   "after the --drive script, write where each widget was drawn (JSON)");
  AddRunOptions(*play, options->run, "the default with --drive; else " + rt::DefaultStorePath());
  CLI::Option* width = play->add_option("--width", options->width, "window width in pixels (default 1280)");
  CLI::Option* height =
      play->add_option("--height", options->height, "window height in pixels (default 720)");
  play->add_flag("--stats", options->stats, "print frame-time figures (median, 99th percentile) at the end");
  play->add_flag("--touch", options->touch,
                 "the touch controls from the start (they also come on at the first touch)");
  play->add_option(
      "--safe-area", options->safeArea,
      "L,T,R,B: margins of the window in pixels that hold nothing, as a phone's notch (testing)");
  play->add_option("--dpi", options->dpi,
                   "the screen's density in dots per inch (default: as the display reports it)");
  play->add_flag("--gles", options->gles,
                 "draw with OpenGL ES 3.0 (through EGL) instead of desktop OpenGL 3.3");
  play->add_flag("--no-links", options->noLinks,
                 "record links the game opens but do not hand them to xdg-open");
  play->callback([options, root, width, height] {
    options->sizeGiven = width->count() + height->count() > 0;
    RunPlay(*options, root);
  });
}

}  // namespace centurion::app
