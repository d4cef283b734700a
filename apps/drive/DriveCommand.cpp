// `centurion drive`: the scripted driver (commands on stdin, one JSON answer per line).

#include <iostream>
#include <memory>
#include <string>

#include "apps/Subcommands.h"
#include "apps/common/GameRegistry.h"
#include "apps/common/RunOptions.h"
#include "apps/common/StopSignals.h"
#include "apps/drive/Session.h"
#include "runtime/store/CommitLog.h"

namespace centurion::app {
namespace {

struct DriveOptions {
  RunOptions run;
  std::string commitLog;
};

void RunDrive(const DriveOptions& o) {
  rt::WorldOptions options = WorldOptionsFrom(o.run);
  rt::PrefStoreOptions storeOptions = StoreOptionsPrintingProblems();
  std::string logError;
  if (!o.commitLog.empty() && !rt::AttachCommitLog(storeOptions, o.commitLog, &logError))
    throw UsageError("--commit-log: " + logError);
  std::unique_ptr<rt::StoreBackend> backend = OpenGameStore(o.run);
  rt::Runtime runtime(std::move(options), FullGameRegistry(), std::move(backend), std::move(storeOptions));
  const rt::Hook stopOnSignal = StopAtFrameEndOnSignal(runtime);
  drive::Session session(runtime);
  StdinLines input;
  std::string line;
  while (!session.finished() && input.Next(line)) {
    const std::string answer = drive::AnswerLine(session, line);
    if (!answer.empty()) std::cout << answer << '\n' << std::flush;
  }
  if (const int signal = PendingStopSignal()) StopForSignal(runtime, signal);
  // Saving that failed to the end is a failure of the run, not only a log line.
  if (!runtime.store().Flush()) throw ExitCode{1};
}

}  // namespace

void AddDriveCommand(CLI::App& app) {
  auto options = std::make_shared<DriveOptions>();
  CLI::App* drive = app.add_subcommand(
      "drive",
      "Play the game headless under a script: commands on standard input, one JSON answer per line.");
  AddRunOptions(*drive, options->run, "the default");
  drive
      ->add_option(
          "--commit-log", options->commitLog,
          "append a line per store commit to FILE: 'begin DIGEST' before it, 'done DIGEST' once durable")
      ->type_name("FILE");
  drive->callback([options] { RunDrive(*options); });
}

}  // namespace centurion::app
