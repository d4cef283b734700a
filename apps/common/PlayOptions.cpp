/*
 * Declares the play command's options, checks them, opens the store for a run, and hands over to
 * the sim command when no window is available. CLI11 parses into one shared PlayOptions; the
 * callback then adds what it derives, such as the margins, and passes the object to the caller's
 * run function. The store and the fallback both work from these options, so they settle on the
 * same store. The fallback does not return: it replaces the process or throws.
 */
#include "apps/common/PlayOptions.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "apps/Subcommands.h"
#include "apps/common/Numbers.h"
#include "runtime/store/SqliteBackend.h"

namespace centurion::app {
namespace {

// "L,T,R,B": four margins in pixels, 0 or more, that leave at least half the window.
std::array<float, 4> ParseSafeArea(const PlayOptions& o) {
  std::array<float, 4> margins{};
  if (o.safeArea.empty()) return margins;
  const char* usage =
      "--safe-area takes four margins L,T,R,B in pixels, 0 or more, that leave at least half the window";
  std::size_t start = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t comma = o.safeArea.find(',', start);
    // The first three turns need a comma and the fourth must have none: "1,2,3" fails at i = 2 and
    // "1,2,3,4,5" at i = 3.
    if ((comma == std::string::npos) != (i == 3)) throw UsageError(usage);
    // On the last turn comma is npos, so the length is far too large and substr cuts it to the end
    // of the text.
    const auto value = ParseFloat32(std::string_view(o.safeArea).substr(start, comma - start));
    if (!value || !std::isfinite(*value) || *value < 0.f) throw UsageError(usage);
    margins[i] = *value;
    start = comma + 1;
  }
  // At a width of 1280, left plus right must stay below 640; exactly 640 is refused.
  if (margins[0] + margins[2] >= static_cast<float>(o.width) * 0.5f ||
      margins[1] + margins[3] >= static_cast<float>(o.height) * 0.5f)
    throw UsageError(usage);
  return margins;
}

// Throws UsageError at the first bad value. The window size is checked before the margins because
// ParseSafeArea measures them against it. The world options are built just for the errors they
// raise, and the result is dropped.
void CheckPlayOptions(PlayOptions& o) {
  if (o.width < 320 || o.height < 240 || o.width > 8192 || o.height > 8192)
    throw UsageError("--width and --height take a window size from 320x240 to 8192x8192");
  if ((!o.screenshot.empty() || !o.layout.empty()) && o.drive.empty())
    throw UsageError("--screenshot and --layout are written after a --drive script");
  o.margins = ParseSafeArea(o);
  if (!std::isfinite(o.dpi) || o.dpi < 0.f || o.dpi > 2000.f)
    throw UsageError("--dpi takes the screen's density in dots per inch, up to 2000");
  (void)WorldOptionsFrom(o.run);  // the seed, the step and the data folder
}

// The `sim` words that carry play's run options and its store: the one the window
// would have played on (the player's default one unless --store or --memory says
// otherwise), so the campaign's progress is kept where play keeps it.
std::vector<std::string> SimWords(const PlayOptions& o) {
  const RunOptions& run = o.run;
  std::vector<std::string> words{"centurion", "sim", "--seed", run.seed};
  if (!run.dt.empty()) words.insert(words.end(), {"--dt", run.dt});
  if (!run.data.empty()) words.insert(words.end(), {"--data", run.data});
  // The option's count, not its text, tells whether --store was on the command line. With
  // --memory, neither branch below adds a store word.
  const bool given = run.storeOption && run.storeOption->count() > 0;
  if (given)
    words.insert(words.end(), {"--store", run.store});
  else if (UsesStoreFile(run, rt::DefaultStorePath()))
    words.insert(words.end(), {"--store", rt::DefaultStorePath()});
  return words;
}

}  // namespace

void AddPlaySubcommand(CLI::App& app, std::function<void(const PlayOptions&)> run) {
  // CLI11 writes into these fields while parsing, after this function has returned, so the
  // callback's copy of the pointer keeps them alive.
  auto o = std::make_shared<PlayOptions>();
  CLI::App* play = app.add_subcommand("play", "Play the game in a window (SDL2, OpenGL, Dear ImGui).");
  play->add_option(
      "--drive", o->drive,
      "run driver commands from SCRIPT ('-' for standard input) against the windowed game; the window adds "
      "screenshot FILE, layout FILE, look HEADING [PITCH], stats, click PATH, key NAME, pad BUTTON, pad "
      "down|up BUTTON, pad axis AXIS VALUE, touch down|move|up ID X Y and window");
  play->add_option("--screenshot", o->screenshot,
                   "after the --drive script, write the window as PNG to FILE");
  play->add_option("--layout", o->layout,
                   "after the --drive script, write where each widget was drawn (JSON)");
  AddRunOptions(*play, o->run, "the default with --drive; else " + rt::DefaultStorePath());
  CLI::Option* width = play->add_option("--width", o->width, "window width in pixels (default 1280)");
  CLI::Option* height = play->add_option("--height", o->height, "window height in pixels (default 720)");
  play->add_flag("--stats", o->stats, "print frame-time figures (median, 99th percentile) at the end");
  play->add_flag("--touch", o->touch,
                 "the touch controls from the start (they also come on at the first touch)");
  play->add_flag("--video-cards", o->videoCards,
                 "with --drive: shown videos play on their card for their length, as for a player (a "
                 "script's videos end at once otherwise)");
  play->add_option(
      "--safe-area", o->safeArea,
      "L,T,R,B: margins of the window in pixels that hold nothing, as a phone's notch (testing)");
  play->add_option("--dpi", o->dpi,
                   "the screen's density in dots per inch (default: as the display reports it)");
  play->add_flag("--gles", o->gles, "draw with OpenGL ES 3.0 (through EGL) instead of desktop OpenGL 3.3");
  play->add_flag("--no-links", o->noLinks, "record links the game opens but do not hand them to xdg-open");
  play->callback([o, run = std::move(run), width, height] {
    // Counts words on the command line, so "--width 1280" is a given size even though it equals
    // the default.
    o->sizeGiven = width->count() + height->count() > 0;
    CheckPlayOptions(*o);
    run(*o);
  });
}

std::unique_ptr<rt::StoreBackend> OpenPlayStore(const PlayOptions& o) {
  // Driven runs default to memory, as the driver does; a player's run keeps its progress.
  return OpenGameStore(o.run, o.drive.empty() ? rt::DefaultStorePath() : std::string());
}

// The store is checked before the script is refused, so a store problem is reported first even for
// a --drive run.
void PlayHeadlessInstead(const std::string& why, const PlayOptions& o) {
  // Opened and let go at once: only its checks matter here, and `sim` takes it again.
  (void)OpenPlayStore(o);
  if (!o.drive.empty()) {
    std::cerr
        << "centurion play: " << why
        << "; a --drive script needs the window (`centurion drive` runs the driver's commands headless)\n";
    throw ExitCode{1};
  }
  std::cerr << "centurion play: " << why
            << "; running the headless campaign simulator instead (centurion sim)\n";
  std::vector<std::string> words = SimWords(o);
  std::vector<char*> argv;
  // These pointers refer to the buffers inside words, so words must not change or go away before
  // execv; the null added below ends the list as execv requires.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // Starts this same executable again with the sim words. On success execv does not return, so the
  // lines after it run just when it fails.
  execv("/proc/self/exe", argv.data());
  std::cerr << "centurion play: could not start the simulator: " << std::strerror(errno) << '\n';
  throw ExitCode{1};
}

}  // namespace centurion::app
