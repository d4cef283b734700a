// Failing I/O under a running game: writes or syncs that fail, a full disk, a read-only
// file. A save that can be read is played from its state whatever stops it being
// written at the start; the game runs on with its state in memory, the log gets one
// error line per failure episode (not one per frame), commits are retried, and once the
// fault clears the file holds the newest state.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "runtime/Runtime.h"
#include "runtime/store/PrefStore.h"
#include "runtime/store/SqliteBackend.h"
#include "tests/reliability/FaultVfs.h"
#include "tests/reliability/ReliabilitySupport.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/GameFixture.h"

namespace centurion::rt::testing {
namespace {

struct IoFault {
  const char* name;
  std::function<void(FaultVfs&)> inject;
  bool beforeOpen;       // the fault is there when the game starts
  bool recurs;           // a second episode on the open connection is possible
  bool keepWal = false;  // the earlier run left its -wal file behind
};

// A save that can be read is played, whatever keeps it from being written at the start.
const IoFault kFaults[] = {
    {"every write fails", [](FaultVfs& v) { v.FailWritesAfter(0); }, false, true},
    {"writes fail in the middle of a commit", [](FaultVfs& v) { v.FailWritesAfter(2); }, false, true},
    {"every sync fails", [](FaultVfs& v) { v.FailSyncsAfter(0); }, false, true},
    {"syncs fail after the first", [](FaultVfs& v) { v.FailSyncsAfter(1); }, false, true},
    {"disk full", [](FaultVfs& v) { v.SetDiskFull(true); }, false, true},
    {"writes fail from the start", [](FaultVfs& v) { v.FailWritesAfter(0); }, true, true},
    {"disk full from the start", [](FaultVfs& v) { v.SetDiskFull(true); }, true, false},
    {"read-only file", [](FaultVfs& v) { v.SetReadOnly(true); }, true, false},
    {"read-only file with a WAL", [](FaultVfs& v) { v.SetReadOnly(true); }, true, false, true},
};

std::vector<std::string> ErrorLines(World& world) {
  std::vector<std::string> errors;
  for (const rt::LogLine& line : world.TakeLog()) {
    if (line.level == LogLevel::Error) errors.push_back(line.text);
  }
  return errors;
}

// A saved game from an earlier run, written with the real VFS.
void MakeEarlierSave(const std::string& path, bool keepWal = false) {
  {
    PrefStore store(std::make_unique<SqliteBackend>(path), nullptr);
    store.SetInt("playerMoney", 500);
    store.SetString("playerName", "Ana");
    store.SetInt("IsGunSold2", 1);
  }
  if (keepWal) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    int persist = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
  }
}

// Frames of play that change the state every frame; values big enough that the WAL must
// grow, so a full disk is felt. Flushes now and then, as scene changes do.
std::vector<bool> Play(Runtime& runtime, int frames) {
  PrefStore& store = runtime.store();
  std::vector<bool> flushes;
  for (int frame = 0; frame < frames; ++frame) {
    store.SetInt("playerMoney", store.GetInt("playerMoney") + 1);
    store.SetString("replay", std::string(3000, static_cast<char>('a' + frame % 26)));
    runtime.world().RunFrame();
    if (frame % 25 == 24) flushes.push_back(store.Flush());
  }
  return flushes;
}

TEST(IoFaults, TheGamePlaysOnInMemoryWithOneErrorPerEpisodeAndTheFileCatchesUp) {
  FaultVfs& vfs = FaultVfs::Instance();
  for (const IoFault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    ScratchDir dir;
    const std::string path = dir / "prefs.db";
    MakeEarlierSave(path, fault.keepWal);
    vfs.Reset();
    if (fault.beforeOpen) fault.inject(vfs);

    auto runtime = std::make_unique<Runtime>(WorldOptions{}, test::GameRegistry(),
                                             std::make_unique<SqliteBackend>(path, false, FaultVfs::kName));
    PrefStore& store = runtime->store();
    World& world = runtime->world();
    // A fault present at start may already be felt at open: that line opens the episode.
    std::vector<std::string> errors = ErrorLines(world);
    ASSERT_EQ(store.GetInt("playerMoney"), 500) << "the save is played from its saved state";
    EXPECT_LE(errors.size(), 1u);
    if (!fault.beforeOpen) {
      EXPECT_TRUE(errors.empty()) << errors.front();
      fault.inject(vfs);
    }
    std::size_t openLines = errors.size();

    const int episodes = fault.recurs ? 2 : 1;
    for (int episode = 0; episode < episodes; ++episode) {
      SCOPED_TRACE("episode " + std::to_string(episode + 1));
      if (episode > 0) fault.inject(vfs);
      const std::int32_t before = store.GetInt("playerMoney");
      // A fault "after N" may let the first flush through; from then on nothing lands.
      const std::vector<bool> failing = Play(*runtime, 100);
      EXPECT_FALSE(failing.back());
      EXPECT_EQ(store.GetInt("playerMoney"), before + 100) << "the game keeps its state in memory";
      errors = ErrorLines(world);
      ASSERT_EQ(errors.size() + std::exchange(openLines, 0), 1u) << "one line per failure episode";
      for (const std::string& error : errors) EXPECT_EQ(error.find('\n'), std::string::npos);
      EXPECT_GT(vfs.Refusals(), 0);

      vfs.ClearFaults();
      const std::vector<bool> cleared = Play(*runtime, 50);
      errors = ErrorLines(world);
      for (const bool durable : cleared) EXPECT_TRUE(durable);
      EXPECT_TRUE(store.Flush());
      EXPECT_TRUE(errors.empty()) << errors.front();
    }

    const std::vector<Entry> newest = store.Entries();
    runtime.reset();
    const Recovered recovered = Recover(path);
    EXPECT_EQ(recovered.integrity, "ok");
    PrefStore reopened(std::make_unique<SqliteBackend>(path), nullptr);
    EXPECT_EQ(recovered.digest, DigestOf(newest)) << "the file holds the newest state";
    EXPECT_EQ(reopened.GetString("playerName"), "Ana") << "nothing of the earlier save is lost";
  }
}

// Someone cuts the file or its -wal while a commit is writing to it: the commit itself
// notices (a commit never shrinks them), the damaged files go aside, and the whole
// state lands in a new file with one warning.
TEST(IoFaults, AFileCutWhileACommitWritesIsNoticedAndTheWholeStateLands) {
  FaultVfs& vfs = FaultVfs::Instance();
  for (const char* cut : {"", "-wal"}) {
    SCOPED_TRACE(std::string("prefs.db") + cut + " cut to nothing");
    ScratchDir dir;
    const std::string path = dir / "prefs.db";
    MakeEarlierSave(path);
    vfs.Reset();
    LogCapture log;
    std::vector<Entry> newest;
    {
      PrefStore store(std::make_unique<SqliteBackend>(path, false, FaultVfs::kName), log.Sink());
      store.SetInt("playerMoney", 600);
      ASSERT_TRUE(store.Flush());
      vfs.CutFileAtWrite(1, path + cut, 0);  // after the commit's first write
      store.SetInt("playerMoney", 700);
      store.SetString("replay", std::string(20000, 'r'));
      EXPECT_TRUE(store.Flush());
      EXPECT_GT(vfs.Refusals(), 0) << "the cut was made";
      newest = store.Entries();
    }
    const Recovered recovered = Recover(path);
    ASSERT_EQ(recovered.integrity, "ok");
    EXPECT_EQ(recovered.digest, DigestOf(newest));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("while a commit wrote to it"), std::string::npos)
        << log.Lines()[0].text;
  }
}

// Nobody flushes: once the fault clears, the writer retries on its own and the newest
// state lands.
TEST(IoFaults, AFailedCommitIsRetriedWithoutAFlush) {
  FaultVfs& vfs = FaultVfs::Instance();
  ScratchDir dir;
  const std::string path = dir / "prefs.db";
  MakeEarlierSave(path);
  vfs.Reset();
  auto committed = std::make_shared<std::atomic<std::uint64_t>>(0);
  PrefStoreOptions options;
  options.onCommitted = [committed](std::uint64_t digest) { *committed = digest; };
  PrefStore store(std::make_unique<SqliteBackend>(path, false, FaultVfs::kName), nullptr, options);
  vfs.FailWritesAfter(0);
  store.SetInt("playerMoney", 900);
  store.CommitPoint();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (vfs.Refusals() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_GT(vfs.Refusals(), 0);
  vfs.ClearFaults();
  while (committed->load() != store.Digest() && std::chrono::steady_clock::now() < deadline) {
    store.CommitPoint();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(committed->load(), store.Digest());
  EXPECT_EQ(Recover(path).digest, store.Digest());
}

}  // namespace
}  // namespace centurion::rt::testing
