#pragma once
// The options of `centurion play`, read by the window program and, where there is no
// window program, by the headless one, so that both take the same words and refuse
// the same ones. Where no window can be opened, play runs the headless campaign
// simulator on its own run options (seed, step, data, an explicit store) instead.

#include <CLI/CLI.hpp>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "apps/common/RunOptions.h"

namespace centurion::app {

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
  bool videoCards = false;  // with --drive: videos play on their card as for a player
  bool gles = false;
  std::string safeArea;  // L,T,R,B in window pixels, as given
  float dpi = 0.f;
  bool sizeGiven = false;          // --width or --height on the command line
  std::array<float, 4> margins{};  // --safe-area once checked: left, top, right, bottom
};

// Adds the `play` subcommand and its options to app. `run` gets the options once
// their values are checked (a bad one is a UsageError before run).
void AddPlaySubcommand(CLI::App& app, std::function<void(const PlayOptions&)> run);

// The store of a play run, checked and locked: memory for a --drive run unless --store
// names a file (as the driver), else the player's default store (see OpenGameStore).
std::unique_ptr<rt::StoreBackend> OpenPlayStore(const PlayOptions& options);

// No window: says why on standard error and runs `sim` of this program on play's run
// options and on the store the window would have used (--store, --memory, else the
// player's default store), checked first as it is before a window opens (a bad
// --store, an unsafe default folder, a store another game holds). A --drive script is
// refused (exit 1): its window commands need the window.
[[noreturn]] void PlayHeadlessInstead(const std::string& why, const PlayOptions& options);

}  // namespace centurion::app
