// `centurion drive`: the scripted driver (commands on stdin, one JSON answer per line).

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "apps/Subcommands.h"
#include "apps/common/GameRegistry.h"
#include "apps/common/RunOptions.h"
#include "apps/drive/Session.h"
#include "runtime/store/CommitLog.h"
#include "runtime/store/MemoryBackend.h"

namespace centurion::app {
namespace {

struct DriveOptions {
  std::string store;
  bool memory = false;
  std::string seed = "1";
  std::string dt;
  std::string data;
  std::string commitLog;
};

std::unique_ptr<rt::StoreBackend> MakeBackend(const DriveOptions& o) {
  if (o.store.empty()) return std::make_unique<rt::MemoryBackend>();
  return StoreFileBackend(o.store);
}

void RunDrive(const DriveOptions& o) {
  rt::WorldOptions options = WorldOptionsFrom(o.seed, o.dt, o.data);
  std::unique_ptr<rt::StoreBackend> backend = MakeBackend(o);
  rt::PrefStoreOptions storeOptions;
  std::string logError;
  if (!o.commitLog.empty() && !rt::AttachCommitLog(storeOptions, o.commitLog, &logError))
    throw UsageError("--commit-log: " + logError);
  rt::Runtime runtime(std::move(options), FullGameRegistry(), std::move(backend), std::move(storeOptions));
  drive::Session session(runtime);
  std::string line;
  while (!session.finished() && std::getline(std::cin, line)) {
    const std::string answer = drive::AnswerLine(session, line);
    if (!answer.empty()) std::cout << answer << '\n' << std::flush;
  }
  runtime.store().Flush();
}

}  // namespace

void AddDriveCommand(CLI::App& app) {
  auto options = std::make_shared<DriveOptions>();
  CLI::App* drive = app.add_subcommand(
      "drive",
      "Play the game headless under a script: commands on standard input, one JSON answer per line.");
  CLI::Option* store =
      drive
          ->add_option("--store", options->store,
                       "SQLite preference store FILE (created if missing; its directory must exist)")
          ->type_name("FILE");
  CLI::Option* memory =
      drive->add_flag("--memory", options->memory, "in-memory preference store (the default)");
  store->excludes(memory);
  drive->add_option("--seed", options->seed, "seed of the random source (default 1)")->type_name("N");
  drive->add_option("--dt", options->dt, "fixed unscaled frame step in seconds (default 1/60)")
      ->type_name("SECONDS");
  drive
      ->add_option(
          "--commit-log", options->commitLog,
          "append a line per store commit to FILE: 'begin DIGEST' before it, 'done DIGEST' once durable")
      ->type_name("FILE");
  drive->add_option("--data", options->data, "scene data directory (default: the installed data)")
      ->type_name("DIR");
  drive->callback([options] { RunDrive(*options); });
}

}  // namespace centurion::app
