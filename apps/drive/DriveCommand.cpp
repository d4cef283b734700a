// `centurion drive`: the scripted driver (commands on stdin, one JSON answer per line).

#include <iostream>
#include <memory>
#include <string>

#include "apps/Subcommands.h"
#include "apps/common/GameRegistry.h"
#include "apps/common/Output.h"
#include "apps/common/RunOptions.h"
#include "apps/common/StopSignals.h"
#include "apps/drive/LineParser.h"
#include "apps/drive/Session.h"
#include "runtime/store/CommitLog.h"

namespace centurion::app {
namespace {

struct DriveOptions {
  RunOptions run;
  std::string commitLog;
};

void RunDrive(const DriveOptions& o) {
  // Before the store opens: a stop during a long start (a big save, a damaged one moved
  // aside) waits for the first frame's end like any other.
  InstallStopSignals();
  rt::WorldOptions options = WorldOptionsFrom(o.run);
  rt::PrefStoreOptions storeOptions = StoreOptionsPrintingProblems();
  std::string logError;
  if (!o.commitLog.empty() && !rt::AttachCommitLog(storeOptions, o.commitLog, &logError))
    throw UsageError("--commit-log: " + logError);
  std::unique_ptr<rt::StoreBackend> backend = OpenGameStore(o.run);
  rt::Runtime runtime(std::move(options), FullGameRegistry(), std::move(backend), std::move(storeOptions));
  const rt::Hook stopOnSignal = StopAtFrameEndOnSignal(runtime);
  drive::Session session(runtime);
  LineReader input(drive::kMaxLineBytes);
  std::string line;
  while (!session.finished()) {
    const LineReader::Read read = input.Next(line);
    if (read == LineReader::Read::End) break;
    const std::string answer =
        read == LineReader::Read::TooLong ? drive::OverlongLineAnswer() : drive::AnswerLine(session, line);
    if (answer.empty()) continue;
    std::cout << answer << '\n';
    // Nobody reads the answers any more (a closed pipe, a full disk): a stop, as a signal is.
    if (std::string why; !StandardOutputWritten(&why)) StopForBrokenOutput(runtime, why);
  }
  if (const int signal = PendingStopSignal()) StopForSignal(runtime, signal);
  // Saving that failed to the end is a failure of the run, not only a log line.
  ExitLeavingMemory(runtime.store().Close() ? 0 : 1);
}

}  // namespace

void AddDriveCommand(CLI::App& app) {
  // Shared with the callback, which runs after this function has returned.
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
