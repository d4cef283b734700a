// A save file that something outside the game changes: a second game on the same file,
// a planted symbolic link, a folder others can write to, the file deleted or replaced
// while the game runs, and data files that are no files. Each case loses no committed
// state, writes nowhere it should not, and says what happened in one line.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/DataFile.h"
#include "runtime/store/PrefStore.h"
#include "runtime/store/SqliteBackend.h"
#include "runtime/store/StoreLock.h"
#include "runtime/store/StorePath.h"
#include "tests/reliability/ReliabilitySupport.h"
#include "tests/store/StoreTestSupport.h"

namespace centurion::rt::testing {
namespace {

namespace fs = std::filesystem;

// --- one game per file --------------------------------------------------------------

TEST(SaveFile, ASecondLockOnTheSameStoreIsRefusedUntilTheFirstIsReleased) {
  ScratchDir dir;
  const std::string path = dir / "prefs.db";
  StoreLock first;
  std::string error;
  // Acquire reports through its return value and fills the lock object it is given, so `first`
  // holds the store from here until it is moved or destroyed.
  ASSERT_EQ(StoreLock::Acquire(path, first, &error), StoreLock::Outcome::Held) << error;
  StoreLock second;
  EXPECT_EQ(StoreLock::Acquire(path, second, &error), StoreLock::Outcome::Busy);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("another running game"), std::string::npos) << error;
  EXPECT_FALSE(second.held());
  EXPECT_FALSE(fs::exists(path)) << "taking the lock creates no store";

  // Held by the backend for its whole life, released with it.
  {
    // The lock has to be handed over before the backend is moved into the store, because `backend`
    // is null after that. From then on the store owns the backend and the backend owns the lock,
    // so the end of this block lets go of all three.
    auto backend = std::make_unique<SqliteBackend>(path);
    backend->HoldLock(std::move(first));
    PrefStore store(std::move(backend), nullptr);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    // A refused attempt leaves `second` empty, so the same object can be used again for the next
    // try.
    EXPECT_EQ(StoreLock::Acquire(path, second, &error), StoreLock::Outcome::Busy);
  }
  EXPECT_EQ(StoreLock::Acquire(path, second, &error), StoreLock::Outcome::Held) << error;
  // This is checked while `second` still holds the lock, since the lock file is removed together
  // with its holder.
  EXPECT_EQ(ModeOf(path + ".lock"), 0600u);
}

TEST(SaveFile, TheLockFileGoesWithItsHolderAndTwoTakersNeverHoldItAtOnce) {
  ScratchDir dir;
  const std::string path = dir / "prefs.db";
  // One a crashed game left behind is taken, and removed when let go.
  WriteBytes(path + ".lock", "");
  {
    StoreLock lock;
    std::string error;
    // The file is there but nobody has it locked: its mere existence must not count as Busy, or a
    // crash would shut the player out of the save.
    ASSERT_EQ(StoreLock::Acquire(path, lock, &error), StoreLock::Outcome::Held) << error;
    EXPECT_TRUE(fs::exists(path + ".lock"));
  }
  EXPECT_FALSE(fs::exists(path + ".lock"));

  // Two games that take and let go as fast as they can: one that locks the file just
  // as the other removes it must not count as holding it.
  std::atomic<int> holders{0};
  // Counts the times a taker found the other one inside. fetch_add returns the value before the
  // addition: the first taker moves `holders` from 0 to 1 and sees 0, and a second one inside at
  // the same time moves it from 1 to 2, sees 1 and counts an overlap.
  std::atomic<int> overlaps{0};
  std::atomic<int> taken{0};
  const auto taker = [&] {
    for (int i = 0; i < 4000; ++i) {
      StoreLock lock;
      // Being refused is normal here, as the other thread often has the lock. The round is then
      // skipped, so `taken` can be well below the 8000 attempts of both threads.
      if (StoreLock::Acquire(path, lock, nullptr) != StoreLock::Outcome::Held) continue;
      taken.fetch_add(1);
      if (holders.fetch_add(1) != 0) overlaps.fetch_add(1);
      // Yielding while the lock is held gives the other thread a chance to run its own attempt in
      // the middle of this one's hold.
      for (int k = 0; k < 20; ++k) std::this_thread::yield();
      // The count must go down before `lock` is destroyed at the end of the round. The other way
      // round, the other thread could rightly take the freed lock, still see 1 and report an
      // overlap that never happened.
      holders.fetch_sub(1);
    }
  };
  std::thread first(taker), second(taker);
  first.join();
  second.join();
  EXPECT_EQ(overlaps.load(), 0);
  // Without this the test would pass even if no attempt had ever succeeded.
  EXPECT_GT(taken.load(), 0);
  EXPECT_FALSE(fs::exists(path + ".lock"));
}

// Someone removes the lock file while a game holds it. Alone, the game locks the file
// at the name again and saves on. When a second game took the new lock meanwhile, or
// took it, saved and went away, the first stops saving (one line) and never writes over
// the second one's save.
TEST(SaveFile, ARemovedLockFileIsTakenAgainOrSavingStopsWhenAnotherGameHadTheSave) {
  enum class Second { None, Holds, SavedAndLeft };
  for (const Second second : {Second::None, Second::Holds, Second::SavedAndLeft}) {
    SCOPED_TRACE(second == Second::None    ? "nobody else"
                 : second == Second::Holds ? "a second game holds it"
                                           : "a second game saved and left");
    ScratchDir dir;
    const std::string path = dir / "prefs.db";
    StoreLock lock;
    std::string error;
    ASSERT_EQ(StoreLock::Acquire(path, lock, &error), StoreLock::Outcome::Held) << error;
    auto backend = std::make_unique<SqliteBackend>(path);
    backend->HoldLock(std::move(lock));
    LogCapture log;
    PrefStore store(std::move(backend), log.Sink());
    // This value is committed while the lock is intact. It is what the file must still hold for
    // this key in the two cases where saving stops.
    store.SetInt("first", 1);
    ASSERT_TRUE(store.Flush());

    // Only the name goes away. The next taker creates a different file at that name, which is why
    // its Acquire below is Held although the first game never let go of its own lock.
    ASSERT_EQ(::unlink((path + ".lock").c_str()), 0);
    StoreLock other;
    if (second != Second::None) {
      ASSERT_EQ(StoreLock::Acquire(path, other, &error), StoreLock::Outcome::Held) << error;
    }
    // `other` moves into the second store and is released with it at the end of this block. The
    // lock's name is then free again, as it is when nobody else came, yet the first game must not
    // resume: what differs is that the save has been written by someone else.
    if (second == Second::SavedAndLeft) {
      auto theirs = std::make_unique<SqliteBackend>(path);
      theirs->HoldLock(std::move(other));
      PrefStore secondStore(std::move(theirs), nullptr);
      secondStore.SetInt("second", 9);
      ASSERT_TRUE(secondStore.Flush());
    }
    const bool saves = second == Second::None;
    // Two changes with two flushes show that the outcome lasts: saving either goes on or stays
    // stopped, and the second round adds no further line to the log.
    store.SetInt("first", 2);
    EXPECT_EQ(store.Flush(), saves);
    store.SetInt("first", 3);
    EXPECT_EQ(store.Flush(), saves);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, saves ? LogLevel::Warning : LogLevel::Error) << lines[0].text;
    EXPECT_NE(lines[0].text.find(path + ".lock"), std::string::npos) << lines[0].text;
    // The reader is given no lock, so it can look at the file while others hold it. With nobody
    // else the file has 3, the last value set; otherwise it still has 1. A key that was never
    // stored reads as 0, which is the expected `second` unless the other game saved its 9.
    PrefStore reader(std::make_unique<SqliteBackend>(path), nullptr);
    EXPECT_EQ(reader.GetInt("first"), saves ? 3 : 1);
    EXPECT_EQ(reader.GetInt("second"), second == Second::SavedAndLeft ? 9 : 0);
    if (saves) {
      // `other` was not used in this case, so Busy can only come from the first store having
      // locked the file at the name again.
      EXPECT_EQ(StoreLock::Acquire(path, other, &error), StoreLock::Outcome::Busy) << "held again";
    }
  }
}

TEST(SaveFile, ALockFileThatIsALinkOrNoFileIsRefused) {
  ScratchDir dir;
  const std::string victim = dir / "victim";
  WriteBytes(victim, "precious");
  // The link leads to an ordinary, existing file, so an open that followed it would succeed. The
  // expected outcome is Failed and not Busy: no other game is involved, and waiting would not
  // help.
  ASSERT_EQ(::symlink(victim.c_str(), (dir / "a.db.lock").c_str()), 0);
  ::mkfifo((dir / "b.db.lock").c_str(), 0600);
  // Opening a FIFO can block until someone opens its other end, so the second name also shows that
  // Acquire returns without waiting.
  for (const char* name : {"a.db", "b.db"}) {
    SCOPED_TRACE(name);
    StoreLock lock;
    std::string error;
    EXPECT_EQ(StoreLock::Acquire(dir / name, lock, &error), StoreLock::Outcome::Failed);
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(ReadBytes(victim), "precious");
}

// --- names and folders --------------------------------------------------------------

TEST(SaveFile, OnlyARegularFileOrAMissingNameCanBeAStore) {
  ScratchDir dir;
  WriteBytes(dir / "file.db", "");
  fs::create_directory(dir / "folder.db");
  ::mkfifo((dir / "fifo.db").c_str(), 0600);
  ASSERT_EQ(::symlink((dir / "file.db").c_str(), (dir / "link.db").c_str()), 0);
  // A check that follows links would see nothing at this name and take it for a new store. The
  // link itself has to be looked at, because creating the store would otherwise create the file it
  // points to.
  ASSERT_EQ(::symlink((dir / "nowhere").c_str(), (dir / "dangling.db").c_str()), 0);
  // Here and in the next pair the main file is an ordinary one and only its companion is wrong, so
  // the answer for a store path depends on the -wal and -shm names too.
  WriteBytes(dir / "wal-link.db", "");
  ASSERT_EQ(::symlink((dir / "file.db").c_str(), (dir / "wal-link.db-wal").c_str()), 0);
  WriteBytes(dir / "shm-fifo.db", "");
  ::mkfifo((dir / "shm-fifo.db-shm").c_str(), 0600);
  struct Case {
    std::string path;
    bool accepted;
  };
  const Case cases[] = {
      {dir / "file.db", true},      {dir / "missing.db", true}, {"", false},
      {dir / "folder.db", false},   {dir / "fifo.db", false},   {dir / "link.db", false},
      {dir / "dangling.db", false}, {"/dev/null", false},       {dir / "wal-link.db", false},
      {dir / "shm-fifo.db", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // An empty optional means the path is accepted; otherwise it holds the reason, which has to
    // fit on one log line.
    const auto problem = StorePathProblem(c.path);
    EXPECT_EQ(!problem.has_value(), c.accepted) << problem.value_or("");
    if (problem) {
      EXPECT_EQ(problem->find('\n'), std::string::npos);
    }
  }
}

// In a sticky shared folder anyone can leave files under the save's names before the
// game makes them: only the player's own files that nobody else can write are used.
TEST(SaveFile, StoreFilesOthersOwnOrMayWriteAreRefused) {
  ScratchDir dir;
  const std::string path = dir / "prefs.db";
  struct Case {
    const char* suffix;
    mode_t mode;
    bool otherOwner;
    const char* says;  // empty: accepted
  };
  const Case cases[] = {
      {"", 0600, false, ""},
      {"", 0644, false, ""},
      {"", 0664, false, "writable by its group"},
      {"", 0666, false, "writable by everyone"},
      {"", 0600, true, "belongs to another user"},
      {"-wal", 0666, false, "prefs.db-wal is writable by everyone"},
      {"-wal", 0600, true, "prefs.db-wal belongs to another user"},
      {"-shm", 0620, false, "prefs.db-shm is writable by its group"},
      {"-journal", 0666, false, "prefs.db-journal is writable by everyone"},
      {".lock", 0666, false, "prefs.db.lock is writable by everyone"},
  };
  for (const Case& c : cases) {
    // The mode is printed in decimal, so 0600 shows up as 384 and 0666 as 438 in a failure
    // message.
    SCOPED_TRACE(std::string("prefs.db") + c.suffix + " " + std::to_string(c.mode) +
                 (c.otherOwner ? " of uid 64011" : ""));
    // Giving a file to another user needs root, so for an ordinary user these rows are passed over
    // without a message.
    if (c.otherOwner && ::geteuid() != 0) continue;
    // All rows share one directory, and a companion left from the row before would be reported in
    // place of the one under test.
    dir.Clear();
    WriteBytes(path, "");
    const std::string name = path + c.suffix;
    if (*c.suffix != '\0') WriteBytes(name, "");
    // The mode is set explicitly because the one a new file gets depends on the umask. With an
    // empty suffix `name` is the store file itself; otherwise the store file stays as it was
    // created and only the companion changes.
    ASSERT_EQ(::chmod(name.c_str(), c.mode), 0);
    if (c.otherOwner) {
      ASSERT_EQ(::chown(name.c_str(), 64011, 64011), 0);
    }
    const auto problem = StoreFilesProblem(path);
    if (*c.says == '\0') {
      // The streamed text is evaluated only when the expectation fails, so `problem` is not
      // dereferenced while it is empty.
      EXPECT_FALSE(problem) << *problem;
      continue;
    }
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
    // The store further down is opened without a lock, so for this row the refusal is looked for
    // where the lock file is used, in Acquire.
    if (std::string(c.suffix) == ".lock") {
      StoreLock lock;
      std::string error;
      EXPECT_EQ(StoreLock::Acquire(path, lock, &error), StoreLock::Outcome::Failed);
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
      continue;
    }
    // The store itself refuses the file too, and writes nothing through it.
    LogCapture log;
    {
      PrefStore store(std::make_unique<SqliteBackend>(path), log.Sink());
      store.SetInt("playerMoney", 99999999);
      EXPECT_FALSE(store.Flush());
    }
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors()[0].find(c.says), std::string::npos) << log.Errors()[0];
    // The store file was created empty. Size 0 shows that not even a header was written, also in
    // the rows where only a companion was refused.
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
  }
}

// A -wal left beside a save that is gone belongs to no file: a new save at the name
// keeps it aside (one warning) and never replays it.
TEST(SaveFile, AnOrphanedWalIsKeptAsideNotReplayedIntoANewSave) {
  ScratchDir dir;
  const std::string path = dir / "prefs.db";
  {
    PrefStore earlier(std::make_unique<SqliteBackend>(path), nullptr);
    earlier.SetInt("earlier", 1);
    ASSERT_TRUE(earlier.Flush());
    // The copy has to be made while the store is open: when the last connection closes, SQLite
    // normally moves the log into the main file and deletes it.
    std::filesystem::copy_file(path + "-wal", dir / "kept-wal");
  }
  ::unlink(path.c_str());
  std::filesystem::copy_file(dir / "kept-wal", path + "-wal");
  ::unlink((dir / "kept-wal").c_str());
  LogCapture log;
  {
    PrefStore store(std::make_unique<SqliteBackend>(path), log.Sink());
    store.SetInt("now", 2);
    ASSERT_TRUE(store.Flush());
  }
  const Recovered recovered = Recover(path);
  ASSERT_EQ(recovered.integrity, "ok");
  // Had the old log been replayed, the key `earlier` would be here as a second entry.
  ASSERT_EQ(recovered.entries.size(), 1u);
  EXPECT_EQ(recovered.entries[0].key, "now");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  // The name put aside has a varying part after `.orphan-`, so only that marker and the ending are
  // compared.
  bool orphan = false;
  for (const std::string& name : dir.Names())
    orphan = orphan || (name.find(".orphan-") != std::string::npos && name.ends_with("-wal"));
  EXPECT_TRUE(orphan);
}

TEST(SaveFile, AFolderOthersCanPlantFilesInIsRefusedUnlessItIsSticky) {
  ScratchDir dir;
  struct Case {
    const char* name;
    mode_t mode;
    bool otherOwner;
    bool safe;
  };
  // In 01777 the leading 1 is the sticky bit: everyone may create files in the folder, but other
  // users cannot rename or delete the player's. It turns the answer for 0777 around, and likewise
  // for a folder that belongs to another user.
  const Case cases[] = {
      {"own-0700", 0700, false, true},
      {"own-0755", 0755, false, true},
      {"group-writable", 0770, false, false},
      {"world-writable", 0777, false, false},
      {"sticky-1777", 01777, false, true},
      {"another-users", 0755, true, false},
      {"another-users-sticky", 01777, true, true},
  };
  const bool canChown = ::geteuid() == 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.otherOwner && !canChown) continue;
    const std::string folder = dir / c.name;
    // The umask takes bits away from a newly created folder, for example 0777 becomes 0755 under
    // 022, so the wanted mode is set afterwards with chmod.
    fs::create_directory(folder);
    ::chmod(folder.c_str(), c.mode);
    if (c.otherOwner) {
      ASSERT_EQ(::chown(folder.c_str(), 64011, 64011), 0);
    }
    const auto problem = StoreFolderProblem(folder + "/prefs.db", false);
    EXPECT_EQ(!problem.has_value(), c.safe) << problem.value_or("");
    if (problem) {
      EXPECT_NE(problem->find(folder), std::string::npos) << *problem;
    }
  }
  // The second argument decides about a folder that does not exist yet: with true it is accepted,
  // with false it is reported.
  EXPECT_TRUE(StoreFolderProblem(dir / "not-yet/prefs.db", true) == std::nullopt);
  EXPECT_TRUE(StoreFolderProblem(dir / "not-yet/prefs.db", false).has_value());
}

TEST(SaveFile, TheStoreNeverOpensThroughALinkAndNeverTouchesItsTarget) {
  ScratchDir dir;
  const std::string victim = dir / "bash_login";
  WriteBytes(victim, "export PATH=$PATH:~/bin\n");
  ::chmod(victim.c_str(), 0644);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    SCOPED_TRACE(std::string("link at prefs.db") + suffix);
    const std::string path = dir / "prefs.db";
    // A link at a companion's name needs a real save beside it. This store is closed at the end of
    // the block, before the link is put in place. For the empty suffix the link takes the place of
    // the store file itself, so no save is made.
    if (*suffix != '\0') {
      PrefStore earlier(std::make_unique<SqliteBackend>(path), nullptr);
      earlier.SetInt("kept", 7);
    }
    ::unlink((path + suffix).c_str());
    ASSERT_EQ(::symlink(victim.c_str(), (path + suffix).c_str()), 0);
    LogCapture log;
    {
      PrefStore store(std::make_unique<SqliteBackend>(path), log.Sink());
      store.SetInt("playerMoney", 1);
      EXPECT_FALSE(store.Flush()) << "nothing is saved through a link";
    }
    EXPECT_EQ(ReadBytes(victim), "export PATH=$PATH:~/bin\n");
    EXPECT_EQ(ModeOf(victim), 0644u);
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_EQ(log.Errors().front().find('\n'), std::string::npos);
    // unlink removes a link and not its target, so the victim stays for the next round. The names
    // must be free by then, because symlink fails on an existing one.
    for (const char* name : {"", "-wal", "-shm"}) ::unlink((path + name).c_str());
  }
}

// --- the file changes under a running game ----------------------------------------------

struct Swap {
  const char* name;
  std::function<void(const std::string& path)> act;
  bool keepsSomethingAside;  // a file found in the store's place is moved, not destroyed
};

// ASSERT leaves only this helper, not the test that called it through a swap, so the test asks
// HasFatalFailure after the swap has run.
void Truncate(const std::string& path, off_t size) { ASSERT_EQ(::truncate(path.c_str(), size), 0) << path; }

const Swap kSwaps[] = {
    {"the file, -wal and -shm deleted",
     [](const std::string& p) {
       for (const char* s : {"", "-wal", "-shm"}) ::unlink((p + s).c_str());
     },
     false},
    {"only the file deleted", [](const std::string& p) { ::unlink(p.c_str()); }, false},
    {"only the -wal deleted", [](const std::string& p) { ::unlink((p + "-wal").c_str()); }, false},
    {"the file replaced by a text file",
     [](const std::string& p) {
       ::unlink(p.c_str());
       // The old file was unlinked first, so this creates a new one at the name. Writing without
       // that would change the very file the game has open, which is the damage case further down.
       WriteBytes(p, "somebody's notes\n");
     },
     true},
    {"the file renamed and another store put there",
     [](const std::string& p) {
       ::rename(p.c_str(), (p + ".old").c_str());
       // A rename keeps the file itself, so the game's open connection now belongs to the `.old`
       // name, while the path leads to a store the game never wrote.
       PrefStore other(std::make_unique<SqliteBackend>(p + ".other"), nullptr);
       other.SetInt("stranger", 1);
       other.Flush();
       ::rename((p + ".other").c_str(), p.c_str());
     },
     true},
    // Damage in place: the same files, cut short or overwritten.
    {"the file cut to nothing", [](const std::string& p) { Truncate(p, 0); }, true},
    {"the file's first page zeroed",
     [](const std::string& p) {
       // Opening for both reading and writing keeps the contents and overwrites in place; ios::out
       // alone would empty the file first. The zeros cover SQLite's header, so the file is no
       // longer recognised as a database.
       std::fstream file(p, std::ios::in | std::ios::out | std::ios::binary);
       file.write(std::string(4096, '\0').data(), 4096);
     },
     true},
    {"the -wal cut to nothing", [](const std::string& p) { Truncate(p + "-wal", 0); }, true},
    {"the -wal cut and written on past the cut",
     [](const std::string& p) {
       // With a log of 8000 bytes this cuts to 4000 and extends to 8000 again, and the upper half
       // then reads as zeros. Comparing sizes alone would notice nothing.
       const auto size = static_cast<off_t>(std::filesystem::file_size(p + "-wal"));
       Truncate(p + "-wal", size / 2);
       Truncate(p + "-wal", size);  // the same size again, with a hole where the frames were
     },
     true},
    {"the -wal cut in half",
     [](const std::string& p) { Truncate(p + "-wal", std::filesystem::file_size(p + "-wal") / 2); }, true},
};

// When the game next meets the file: at a commit of a change, at a flush with nothing
// changed (a scene change, the end of input), or only when it closes.
enum class Moment { Commit, IdleFlush, IdleClose };
constexpr Moment kMoments[] = {Moment::Commit, Moment::IdleFlush, Moment::IdleClose};
const char* MomentName(Moment m) {
  return m == Moment::Commit      ? "at a commit"
         : m == Moment::IdleFlush ? "idle, then a flush"
                                  : "idle, then quit";
}

TEST(SaveFile, ADeletedReplacedOrDamagedFileIsRecreatedWithTheWholeStateAndOneWarning) {
  for (const Swap& swap : kSwaps)
    for (const Moment moment : kMoments) {
      SCOPED_TRACE(std::string(swap.name) + ", " + MomentName(moment));
      ScratchDir dir;
      const std::string path = dir / "prefs.db";
      LogCapture log;
      // Declared outside the block because the comparison comes after the store has closed, when
      // its state in memory is gone.
      std::vector<Entry> expected;
      {
        PrefStore store(std::make_unique<SqliteBackend>(path), log.Sink());
        store.SetInt("playerMoney", 100);
        store.SetString("playerName", "Ana");
        store.SetFloat("SensitivityValue", 3.3f);
        store.CommitPoint();
        ASSERT_TRUE(store.Flush());
        // A second committed value tells the newest state from an older one: a recovery that
        // brought back 100 would fail the digest comparison below.
        store.SetInt("playerMoney", 250);  // not yet in the file's first page
        ASSERT_TRUE(store.Flush());
        swap.act(path);
        if (HasFatalFailure()) return;
        // IdleClose has no branch of its own: nothing is called, and the end of the block, which
        // destroys the store, is the moment being tested.
        if (moment == Moment::Commit) {
          store.SetInt("IsGunSold2", 1);  // one changed key: the new file gets all of them
          store.CommitPoint();
          EXPECT_TRUE(store.Flush());
        } else if (moment == Moment::IdleFlush) {
          EXPECT_TRUE(store.Flush());
        }
        // Taken from the store's memory after the swap, so it is the full state the file has to
        // match, whatever happened on disk.
        expected = store.Entries();
      }
      const Recovered recovered = Recover(path);
      ASSERT_EQ(recovered.integrity, "ok");
      EXPECT_EQ(recovered.digest, DigestOf(expected)) << "the file holds the whole newest state";
      std::vector<std::string> warnings;
      for (const auto& line : log.Lines())
        if (line.level == LogLevel::Warning) warnings.push_back(line.text);
      EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
      EXPECT_NE(warnings[0].find("while the game ran"), std::string::npos) << warnings[0];
      EXPECT_EQ(warnings[0].find('\n'), std::string::npos);
      // The comparison with `keepsSomethingAside` works both ways: a file found in the store's
      // place must be kept under a marked name, and a plain deletion must leave no such name
      // behind. A prefs.db.old-wal would mean that the file renamed away had got a log of its own.
      bool aside = false, walBesideAStranger = false;
      for (const std::string& name : dir.Names()) {
        aside = aside || name.find(".replaced-") != std::string::npos ||
                name.find(".damaged-") != std::string::npos;
        walBesideAStranger = walBesideAStranger || name == "prefs.db.old-wal";
      }
      EXPECT_EQ(aside, swap.keepsSomethingAside) << warnings[0];
      EXPECT_FALSE(walBesideAStranger);
    }
}

TEST(SaveFile, AFolderInTheStoresPlaceFailsSavingUntilItGoesThenTheWholeStateLands) {
  ScratchDir dir;
  const std::string path = dir / "prefs.db";
  LogCapture log;
  PrefStore store(std::make_unique<SqliteBackend>(path), log.Sink());
  store.SetInt("playerMoney", 100);
  store.SetString("playerName", "Ana");
  ASSERT_TRUE(store.Flush());
  for (const char* s : {"", "-wal", "-shm"}) ::unlink((path + s).c_str());
  fs::create_directory(path);
  // Each round sets a new value, 101 to 103, so there is a change to write every time; the three
  // failed flushes still count as one episode.
  for (int money = 101; money < 104; ++money) {
    store.SetInt("playerMoney", money);
    EXPECT_FALSE(store.Flush()) << "a folder cannot hold the save";
  }
  ASSERT_EQ(log.Errors().size(), 1u) << "one line for the episode";
  EXPECT_NE(log.Errors()[0].find("not a regular file"), std::string::npos) << log.Errors()[0];
  // fs::remove deletes a folder only when it is empty and throws otherwise, so this also shows
  // that nothing was written into it.
  fs::remove(path);
  // Nothing is set after the folder goes: the flush has to write the state left over from the
  // failed ones. `playerName` was committed only to the deleted file, so the digests match only if
  // every key is written and not just the changed one.
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(Recover(path).digest, store.Digest());
}

// --- data files -----------------------------------------------------------------------

TEST(DataFiles, OnlyRegularFilesOfAFewMegabytesAreRead) {
  ScratchDir dir;
  WriteBytes(dir / "scene.json", "{}");
  ::mkfifo((dir / "fifo.json").c_str(), 0600);
  fs::create_directory(dir / "folder.json");
  // The device behind this link never ends, and its reported size is 0, so a size limit checked
  // beforehand would not stop the read. It has to be turned away by its type.
  ASSERT_EQ(::symlink("/dev/zero", (dir / "zero.json").c_str()), 0);
  WriteBytes(dir / "huge.json", "");
  // One byte over the limit is refused, while largest.json, exactly at the limit, is read: the
  // limit itself is still allowed.
  fs::resize_file(dir / "huge.json", kMaxDataFileBytes + 1);  // sparse: costs no disk
  WriteBytes(dir / "largest.json", std::string(kMaxDataFileBytes, ' '));
  struct Case {
    std::string name;
    const char* says;  // empty: read
  };
  const Case cases[] = {
      {"scene.json", ""},
      {"largest.json", ""},
      {"fifo.json", "not a regular file"},
      {"folder.json", "not a regular file"},
      {"zero.json", "not a regular file"},
      {"huge.json", "larger than 8 MB"},
      {"missing.json", "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto bytes = ReadDataFile(dir / c.name, &error);  // a FIFO without a writer must not block
    if (*c.says == '\0') {
      EXPECT_TRUE(bytes) << error;
      continue;
    }
    EXPECT_FALSE(bytes);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace centurion::rt::testing
