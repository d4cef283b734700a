#pragma once
// The options of every subcommand that runs the game, with the same words, checks and
// limits everywhere: --seed, --dt, --data, --store FILE and --memory. Bad values throw
// UsageError.

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "runtime/World.h"
#include "runtime/store/PrefStore.h"
#include "runtime/store/StoreBackend.h"

namespace centurion::app {

struct RunOptions {
  std::string seed = "1";
  std::string dt;    // empty: the default step
  std::string data;  // empty: the installed data
  std::string store;
  bool memory = false;
  CLI::Option* storeOption = nullptr;  // tells `--store ""` from no --store
};

// Adds the options to `command`; `storeHelp` says what the store is without --store.
void AddRunOptions(CLI::App& command, RunOptions& options, const std::string& storeHelp);

// The world options the texts give (the seed, the frame step, the data folder).
rt::WorldOptions WorldOptionsFrom(const RunOptions& options);

// True when the game keeps its state in a file: --store, or `defaultPath` without --memory.
bool UsesStoreFile(const RunOptions& options, const std::string& defaultPath);

// The store of one game: memory with --memory (or with neither --store nor a
// `defaultPath`), else the SQLite file, locked for the life of the game. A bad name is a
// UsageError; a file another game holds or an unsafe folder is one line on standard
// error and exit code 1, before anything is read or written. A default path's folder
// is created when missing.
std::unique_ptr<rt::StoreBackend> OpenGameStore(const RunOptions& options,
                                                const std::string& defaultPath = {});

// Store options that print the store's error and warning lines on standard error.
rt::PrefStoreOptions StoreOptionsPrintingProblems();

}  // namespace centurion::app
