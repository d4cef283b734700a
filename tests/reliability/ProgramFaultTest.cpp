// The programs on a machine that fails them: output that cannot be written (a full
// disk, /dev/full, a reader that goes away), endless input lines, a commit log that is
// no plain file, and data so broken that a campaign cannot play. Each ends with one
// line that says so and an exit code other than 0, and loses no answered frame.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/OutputFile.h"
#include "runtime/store/PrefStore.h"
#include "runtime/store/SqliteBackend.h"
#include "tests/reliability/ProgramRunner.h"
#include "tests/reliability/ReliabilitySupport.h"

namespace centurion::rt::testing {
namespace {

// A run of `args` in `dir` with `input` on its standard input.
ChildPlan Plan(const ScratchDir& dir, std::vector<std::string> args, std::string input = {}) {
  ChildPlan plan;
  plan.args = std::move(args);
  plan.input = std::move(input);
  plan.dir = dir.path();
  return plan;
}

std::string Frames(int from, int count) {
  std::string script;
  for (int n = from; n < from + count; ++n) script += "pref set n int " + std::to_string(n) + "\nframes 1\n";
  return script;
}

TEST(ProgramFaults, OutputThatCannotBeWrittenFailsTheRunInOneLine) {
  ScratchDir dir;
  const std::string store = dir / "prefs.db";
  {
    PrefStore saved(std::make_unique<SqliteBackend>(store), nullptr);
    saved.SetInt("playerMoney", 4321);
  }
  struct Case {
    std::vector<std::string> args;
    std::string input;
  };
  const Case cases[] = {
      {{"prefs", "export", "--store", store}, ""},
      {{"prefs", "show", "--store", store}, ""},
      {{"--help"}, ""},
      {{"sim", "--missions", "1", "--memory"}, ""},
      {{"drive", "--memory"}, "platform\n"},
      {{"drive", "--store", store}, Frames(1, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    ChildPlan plan = Plan(dir, c.args, c.input);
    plan.stdoutFile = "/dev/full";
    const ChildRun run = RunCenturion(plan);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(LineCount(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find("standard output cannot be written (No space left on device)"), std::string::npos)
        << run.err;
  }
  PrefStore after(std::make_unique<SqliteBackend>(store), nullptr);
  EXPECT_EQ(after.GetInt("playerMoney"), 4321) << "nothing saved is lost";
}

// A screenshot or a layout on a disk that fills up: written whole or not at all. The
// disk is made full for a child process by a file size limit (writes past it fail with
// EFBIG, as they would with ENOSPC).
TEST(ProgramFaults, AnOutputFileIsWrittenWholeOrNotAtAll) {
  ScratchDir dir;
  const std::string picture = dir / "shot.png";
  WriteBytes(picture, "the earlier picture");
  ::mkfifo((dir / "fifo.png").c_str(), 0600);
  struct Case {
    std::string path;
    std::size_t bytes;
    bool written;
  };
  const Case cases[] = {
      {picture, 4 << 10, true},           // fits: replaces the earlier one
      {picture, 4 << 20, false},          // does not fit: the earlier one stays
      {dir / "new.png", 4 << 20, false},  // does not fit: no file at all
      {dir / "fifo.png", 10, false},      // no regular file: never replaced
      {dir / "missing/shot.png", 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + ", " + std::to_string(c.bytes) + " bytes");
    const std::string before = std::filesystem::is_regular_file(c.path) ? ReadBytes(c.path) : "";
    const pid_t child = ::fork();
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{1 << 20, 1 << 20};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      std::string error;
      const bool ok = WriteFileWhole(c.path, std::string(c.bytes, 'p'), &error);
      ::_exit(ok ? 0 : (error.find(c.path) != std::string::npos ? 1 : 2));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.written ? 0 : 1) << "1: refused with a line naming the file";
    if (c.written) {
      EXPECT_EQ(ReadBytes(c.path), std::string(c.bytes, 'p'));
    } else if (!before.empty()) {
      EXPECT_EQ(ReadBytes(c.path), before);
    } else {
      EXPECT_FALSE(std::filesystem::is_regular_file(c.path));
    }
  }
  for (const std::string& name : dir.Names()) EXPECT_EQ(name.find(".part-"), std::string::npos) << name;
}

// `centurion drive ... | head -1`: the game stops at the end of the frame it is in,
// saves it, says why and exits 1 instead of dying of SIGPIPE with nothing saved.
TEST(ProgramFaults, AReaderThatGoesAwayStopsTheDriverWithItsFramesSaved) {
  ScratchDir dir;
  ChildPlan plan = Plan(dir, {"drive", "--store", dir / "prefs.db"}, Frames(1, 20000));
  plan.readAtMost = 200;
  const ChildRun run = RunCenturion(plan);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(LineCount(run.err), 1u) << run.err;
  EXPECT_NE(run.err.find("(Broken pipe); the last frame is saved"), std::string::npos) << run.err;
  PrefStore after(std::make_unique<SqliteBackend>(dir / "prefs.db"), nullptr);
  EXPECT_GE(after.GetInt("n"), 3) << "the frames answered before the reader left are saved";
}

// A line is at most a megabyte: a longer one (here 64 MB of one word) gets one ok:false
// answer and is skipped to its newline, in time and memory that do not grow with it.
TEST(ProgramFaults, AnEndlessDriverLineIsAnsweredOnceAndSkipped) {
  ScratchDir dir;
  ChildPlan plan = Plan(dir, {"drive", "--memory"}, "platform\n");
  plan.filler = 64u << 20;
  plan.after = "\nplatform\n";
  const ChildRun run = RunCenturion(plan);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string over =
      "{\"ok\":false,\"error\":\"the line is longer than 1 MB; it was skipped up to its end\"}\n";
  const std::size_t first = run.out.find('\n') + 1;
  EXPECT_EQ(run.out.substr(first, over.size()), over);
  EXPECT_EQ(LineCount(run.out), 3u) << run.out.substr(0, 400);
  // Measured against the same driver without the long line, so that a sanitizer's own
  // memory does not count: holding the 64 MB line would add at least 64 MB.
  ChildPlan plain = Plan(dir, {"drive", "--memory"}, "platform\nplatform\n");
  const ChildRun baseline = RunCenturion(plain);
  ASSERT_GT(run.peakKb, 0) << "no peak memory from /proc";
  EXPECT_LT(run.peakKb, baseline.peakKb + 32 * 1024) << "the skipped line was held in memory";
}

TEST(ProgramFaults, TheCommitLogIsOnlyAPlainFileOfThePlayersOwn) {
  ScratchDir dir;
  const std::string victim = dir / "notes.txt";
  WriteBytes(victim, "precious\n");
  ASSERT_EQ(::symlink(victim.c_str(), (dir / "link.log").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir / "fifo.log").c_str(), 0600), 0);
  WriteBytes(dir / "open.log", "");
  ::chmod((dir / "open.log").c_str(), 0666);
  for (const char* name : {"link.log", "fifo.log", "open.log"}) {
    SCOPED_TRACE(name);
    ChildPlan plan = Plan(dir, {"drive", "--memory", "--commit-log", dir / name}, "platform\n");
    plan.seconds = 20;  // a FIFO without a reader must not hang the start
    const ChildRun run = RunCenturion(plan);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(LineCount(run.err), 1u) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
  EXPECT_EQ(ReadBytes(victim), "precious\n");
}

// A campaign asked for missions it could not play (their scene or the player's template
// is missing) has not done its work: it says which and exits 1.
TEST(ProgramFaults, ACampaignThatCouldNotPlayAMissionFailsTheRun) {
  struct Case {
    const char* missing;
    const char* says;
  };
  const Case cases[] = {
      {"scenes/Mission.json", "Mission1 could not be started, and the missions after it were not played"},
      {"templates.json", "Mission1 has no player; Mission2 has no player"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    ScratchDir dir;
    std::filesystem::copy(CENTURION_DATA_DIR, dir / "data", std::filesystem::copy_options::recursive);
    std::filesystem::remove(dir / ("data/" + std::string(c.missing)));
    const ChildPlan plan = Plan(dir, {"sim", "--missions", "1-2", "--memory", "--data", dir / "data"});
    const ChildRun run = RunCenturion(plan);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find(std::string("The campaign could not be played: ") + c.says), std::string::npos)
        << run.out.substr(0, 600);
  }
}

}  // namespace
}  // namespace centurion::rt::testing
