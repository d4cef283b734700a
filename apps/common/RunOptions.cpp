/*
 * Declares a command's run options, turns their text into world options, and chooses and opens the
 * preference store. The seed and step are kept as text until WorldOptionsFrom converts them, so a
 * bad value is reported with the word the user typed. OpenGameStore checks the path, folder and
 * files first, then takes the lock, then builds the backend. Bad arguments throw UsageError, while
 * a refused store prints its reason and throws ExitCode 1.
 */
#include "apps/common/RunOptions.h"

#include <cmath>
#include <filesystem>
#include <iostream>

#include "apps/Subcommands.h"
#include "apps/common/Numbers.h"
#include "runtime/store/MemoryBackend.h"
#include "runtime/store/SqliteBackend.h"
#include "runtime/store/StoreLock.h"
#include "runtime/store/StorePath.h"

namespace centurion::app {

namespace {

constexpr double kMinFrameStep = 0.001;

}  // namespace

void AddRunOptions(CLI::App& command, RunOptions& options, const std::string& storeHelp) {
  command
      .add_option("--seed", options.seed, "seed of the random sources, a whole number 0 or more (default 1)")
      ->type_name("N");
  command.add_option("--dt", options.dt, "fixed frame step in seconds, from 0.001 to 1 (default 1/60)")
      ->type_name("SECONDS");
  command.add_option("--data", options.data, "scene data directory (default: the installed data)")
      ->type_name("DIR");
  // Kept so that later code can ask whether --store was given. CLI11 owns the option, so the
  // pointer is good only while the command exists.
  options.storeOption =
      command
          .add_option("--store", options.store,
                      "SQLite preference store FILE (created if missing; its folder must exist)")
          ->type_name("FILE");
  CLI::Option* memory = command.add_flag("--memory", options.memory,
                                         "keep the preference store in memory only (" + storeHelp + ")");
  // Giving both --store and --memory is a parse error.
  options.storeOption->excludes(memory);
}

rt::WorldOptions WorldOptionsFrom(const RunOptions& o) {
  rt::WorldOptions options;
  const auto seed = ParseWhole(o.seed);
  // "-1" is a valid whole number to ParseWhole, so the sign needs its own test before the cast to
  // unsigned.
  if (!seed || *seed < 0) throw UsageError("--seed takes a whole number, 0 or more, not '" + o.seed + "'");
  options.seed = static_cast<std::uint64_t>(*seed);
  if (!o.dt.empty()) {
    // A step much finer than a millisecond would make a run last for hours of frames.
    const auto dt = ParseDouble(o.dt);
    // NaN compares false with both bounds and would pass without the isfinite test.
    if (!dt || !std::isfinite(*dt) || *dt < kMinFrameStep || *dt > 1)
      throw UsageError("--dt takes seconds from 0.001 to 1, not '" + o.dt + "'");
    options.dt = *dt;
  }
  if (!o.data.empty()) {
    std::error_code ec;
    // With an error_code, a path that cannot be examined counts as no directory instead of
    // throwing.
    if (!std::filesystem::is_directory(o.data, ec)) throw UsageError("--data: no directory " + o.data);
    options.dataDir = o.data;
  }
  return options;
}

bool UsesStoreFile(const RunOptions& options, const std::string& defaultPath) {
  if (options.memory) return false;
  return (options.storeOption != nullptr && options.storeOption->count() > 0) || !defaultPath.empty();
}

namespace {

[[noreturn]] void Refuse(const std::string& line) {
  std::cerr << "centurion: " << line << '\n';
  throw ExitCode{1};
}

}  // namespace

std::unique_ptr<rt::StoreBackend> OpenGameStore(const RunOptions& options, const std::string& defaultPath) {
  // No file means no path checks and no lock.
  if (!UsesStoreFile(options, defaultPath)) return std::make_unique<rt::MemoryBackend>();
  const bool given = options.storeOption != nullptr && options.storeOption->count() > 0;
  const std::string path = given ? options.store : defaultPath;
  if (auto problem = rt::StorePathProblem(path)) throw UsageError("--store: " + *problem);
  std::error_code ec;
  if (given && !std::filesystem::is_directory(rt::FolderOf(path), ec))
    throw UsageError("--store: the folder " + rt::FolderOf(path) + " does not exist");
  if (auto problem = rt::StoreFolderProblem(path, !given))
    Refuse("refusing the store " + path + ": " + *problem);
  if (auto problem = rt::StoreFilesProblem(path)) Refuse("refusing the store " + path + ": " + *problem);
  if (!given) {
    std::string error;
    // Creates the default store's folder only after the checks above have passed; a folder named
    // through --store must exist already.
    if (!rt::CreateDirectories(rt::FolderOf(path), error)) Refuse(error);
  }
  rt::StoreLock lock;
  std::string error;
  // Taken before the SQLite backend is built, so a store held elsewhere is refused first. The lock
  // then moves into the backend, because the local one ends with this function.
  if (rt::StoreLock::Acquire(path, lock, &error) != rt::StoreLock::Outcome::Held) Refuse(error);
  auto backend = std::make_unique<rt::SqliteBackend>(path, !given);
  backend->HoldLock(std::move(lock));
  return backend;
}

rt::PrefStoreOptions StoreOptionsPrintingProblems() {
  rt::PrefStoreOptions options;
  options.echo = [](LogLevel level, const std::string& text) {
    // Info messages are dropped; other levels go to standard error, apart from the program's
    // output.
    if (level != LogLevel::Info) std::cerr << "centurion: " << text << '\n';
  };
  return options;
}

}  // namespace centurion::app
