// The store on its SQLite file: what survives a reopen, what an idle frame writes, and
// what happens to damaged, busy and unreadable files.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>

#include "runtime/store/PrefStore.h"
#include "runtime/store/SqliteBackend.h"
#include "tests/store/StoreTestSupport.h"

namespace centurion::rt {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::ModeOf;
using testing::TempDir;

std::unique_ptr<PrefStore> OpenStore(const std::string& path, LogCapture* log = nullptr,
                                     PrefStoreOptions options = {}) {
  return std::make_unique<PrefStore>(std::make_unique<SqliteBackend>(path), log ? log->Sink() : nullptr,
                                     std::move(options));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> CorruptCopies(const TempDir& dir) {
  std::vector<std::string> found;
  for (const auto& item : fs::directory_iterator(dir.path())) {
    const std::string name = item.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos) found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// A store file with enough rows to span several pages, closed cleanly (WAL checkpointed).
void MakeStoreFile(const std::string& path, int rows) {
  auto store = OpenStore(path);
  for (int i = 0; i < rows; ++i) {
    char key[32];
    std::snprintf(key, sizeof key, "key-%04d", i);
    store->SetString(key, std::string(120, static_cast<char>('a' + i % 26)));
  }
}

class Observer {
 public:
  explicit Observer(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~Observer() { sqlite3_close(db_); }
  std::int64_t Query(const char* sql) const {
    rt::SqliteStatement statement(db_, sql);
    return statement.Step() == SQLITE_ROW ? sqlite3_column_int64(statement.get(), 0) : -1;
  }
  std::string Text(const char* sql) const {
    rt::SqliteStatement statement(db_, sql);
    std::string value;
    if (statement.Step() == SQLITE_ROW && sqlite3_column_text(statement.get(), 0) != nullptr) {
      value = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    }
    return value;
  }
  int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

TEST(SqliteStore, EntriesOfEveryTypeSurviveAReopen) {
  TempDir dir;
  const std::string path = dir / "prefs.db";
  const std::string hostileKey = "it's \"x\"); DROP TABLE prefs;--";
  const std::string binaryValue("a\0b", 3);
  std::atomic<std::uint64_t> committedDigest{0};
  std::uint64_t digestInMemory = 0;
  {
    PrefStoreOptions options;
    options.onCommitted = [&](std::uint64_t digest) { committedDigest = digest; };
    auto store = OpenStore(path, nullptr, options);
    store->SetInt("min", std::numeric_limits<std::int32_t>::min());
    store->SetInt("max", std::numeric_limits<std::int32_t>::max());
    store->SetFloat("sens", 3.f);
    store->SetFloat("tiny", 1e-38f);
    store->SetFloat("negzero", -0.f);
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetString("empty", "");
    store->SetString("name", "Zoë");
    store->SetString(hostileKey, binaryValue);
    store->SetInt("deleted", 1);
    store->CommitPoint();
    store->DeleteKey("deleted");
    ASSERT_TRUE(store->Flush());
    digestInMemory = store->Digest();
    EXPECT_EQ(committedDigest.load(), digestInMemory);
  }
  EXPECT_EQ(DigestOfStoreFile(path), digestInMemory);

  auto store = OpenStore(path);
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store->GetFloat("sens"), 3.f);
  EXPECT_EQ(store->GetFloat("tiny"), 1e-38f);
  EXPECT_TRUE(std::signbit(store->GetFloat("negzero", 1.f)));
  EXPECT_EQ(store->GetFloat("nan", 9.f), 9.f);
  EXPECT_EQ(store->Find("nan")->type, EntryType::Float);
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "x"), "");
  EXPECT_EQ(store->GetString("name"), "Zoë");
  EXPECT_EQ(store->GetString(hostileKey), binaryValue);
  EXPECT_FALSE(store->HasKey("deleted"));
  EXPECT_EQ(store->Entries().size(), 9u);
  EXPECT_EQ(store->Digest(), digestInMemory);
}

TEST(SqliteStore, IdleFramesWriteNothingAndAFrameLandsWhole) {
  TempDir dir;
  const std::string path = dir / "prefs.db";
  std::atomic<int> commits{0};
  PrefStoreOptions options;
  options.onCommitted = [&](std::uint64_t) { ++commits; };
  auto store = OpenStore(path, nullptr, options);
  const auto money = store->Resolve("playerMoney");
  const auto flag = store->Resolve("savedVariable");
  store->SetInt(money, 10);
  store->SetInt(flag, 1);
  ASSERT_TRUE(store->Flush());

  Observer observer(path);
  const std::int64_t version = observer.Query("PRAGMA data_version");
  for (int frame = 0; frame < 30; ++frame) {
    store->SetInt(money, 10);
    store->SetInt(flag, 1);
    store->CommitPoint();
  }
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(observer.Query("PRAGMA data_version"), version);
  EXPECT_EQ(commits.load(), 1);

  // A purchase: money, sold flag and save in one frame, seen together by another reader.
  store->SetInt(money, 4);
  store->SetInt("IsGunSold2", 1);
  store->CommitPoint();
  ASSERT_TRUE(store->Flush());
  EXPECT_NE(observer.Query("PRAGMA data_version"), version);
  EXPECT_EQ(observer.Query("SELECT count(*) FROM prefs WHERE (key = 'playerMoney' AND value = 4) OR "
                           "(key = 'IsGunSold2' AND value = 1)"),
            2);
  EXPECT_EQ(commits.load(), 2);

  // DeleteAll then sets in one frame: the file holds exactly the sets.
  store->DeleteAll();
  store->SetInt(money, 4);
  store->SetString("playerName", "Ana");
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(observer.Query("SELECT count(*) FROM prefs"), 2);
  EXPECT_EQ(observer.Text("SELECT value FROM prefs WHERE key = 'playerName'"), "Ana");
}

TEST(SqliteStore, FilesAreOwnerOnlyAndTheDefaultLocationFollowsXdg) {
  TempDir dir;
  struct Env {
    std::optional<std::string> xdg;
    const char* home;
    std::string expected;
  };
  const std::string root = dir.path();
  const Env cases[] = {
      {root + "/xdg", "/home/ana", root + "/xdg/centurion/prefs.db"},
      {std::nullopt, "/home/ana", "/home/ana/.local/share/centurion/prefs.db"},
      {"relative/dir", "/home/ana/", "/home/ana/.local/share/centurion/prefs.db"},
  };
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::string keepXdg = savedXdg ? savedXdg : "", keepHome = savedHome ? savedHome : "";
  for (const Env& env : cases) {
    env.xdg ? ::setenv("XDG_DATA_HOME", env.xdg->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", env.home, 1);
    EXPECT_EQ(DefaultStorePath(), env.expected);
  }
  ::setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
  const std::string path = DefaultStorePath();
  savedXdg ? ::setenv("XDG_DATA_HOME", keepXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
  savedHome ? ::setenv("HOME", keepHome.c_str(), 1) : ::unsetenv("HOME");

  const mode_t oldMask = ::umask(0);  // modes must not depend on a strict umask
  {
    PrefStore store(std::make_unique<SqliteBackend>(path, /*createDirectory=*/true), nullptr);
    // A new save is created by the writer at the first commit, not at start.
    EXPECT_FALSE(fs::exists(path));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ModeOf(root + "/xdg/centurion"), 0700u);
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ModeOf(path + "-wal"), 0600u);
    EXPECT_EQ(ModeOf(path + "-shm"), 0600u);
  }
  // A mode the player gave the file is theirs: the store never changes the mode of a
  // file it did not create.
  ::chmod(path.c_str(), 0644);
  {
    PrefStore store(std::make_unique<SqliteBackend>(path), nullptr);
    store.SetInt("a", 2);
    ASSERT_TRUE(store.Flush());
  }
  ::umask(oldMask);
  EXPECT_EQ(ModeOf(path), 0644u);
}

// Builders of damaged files, each from a path to a fresh store file and a number of rows.
struct Damage {
  const char* name;
  std::function<void(const std::string&, int)> make;
  bool passesQuickCheck;  // damage that only the full integrity check finds
};

void Overwrite(const std::string& path, std::size_t offset, const std::string& bytes) {
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(offset));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const Damage kDamages[] = {
    {"garbage bytes",
     [](const std::string& path, int rows) { WriteFile(path, std::string(25 * rows, '\x5a')); }, false},
    {"truncated database",
     [](const std::string& path, int rows) {
       MakeStoreFile(path, rows);
       fs::resize_file(path, fs::file_size(path) / 3 + 100);
     },
     false},
    {"page overwritten",
     [](const std::string& path, int rows) {
       MakeStoreFile(path, rows);
       Overwrite(path, 4096 * 3, std::string(4096, '\x33'));
     },
     false},
    {"row differs from its index",
     [](const std::string& path, int rows) {
       MakeStoreFile(path, rows);
       const std::string bytes = ReadFile(path);
       const std::size_t at = bytes.find("key-0042");
       ASSERT_NE(at, std::string::npos);
       Overwrite(path, at + 7, "9");
     },
     true},
};

// A player's save, and one big enough (over a megabyte) that its rows are read beside
// the integrity check.
constexpr int kSmallStoreRows = 200;
constexpr int kBigStoreRows = 9000;

TEST(SqliteStore, ADamagedFileIsMovedAsideWithItsCompanionsAndTheGameStartsEmpty) {
  for (const Damage& damage : kDamages)
    for (const int rows : {kSmallStoreRows, kBigStoreRows}) {
      SCOPED_TRACE(std::string(damage.name) + ", " + std::to_string(rows) + " rows");
      TempDir dir;
      const std::string path = dir / "prefs.db";
      damage.make(path, rows);
      if (::testing::Test::HasFatalFailure()) return;
      {
        Observer check(path);
        EXPECT_EQ(check.Text("PRAGMA quick_check") == "ok", damage.passesQuickCheck);
      }
      WriteFile(path + "-wal", "stale wal");
      WriteFile(path + "-shm", "stale shm");
      const std::string original = ReadFile(path);

      LogCapture log;
      {
        auto store = OpenStore(path, &log);
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("fresh", 1);
        EXPECT_TRUE(store->Flush());
      }
      ASSERT_EQ(log.Errors().size(), 1u);
      EXPECT_NE(log.Errors()[0].find("moved it aside"), std::string::npos) << log.Errors()[0];
      EXPECT_EQ(log.Lines().size(), 1u);

      const auto copies = CorruptCopies(dir);
      ASSERT_EQ(copies.size(), 3u);
      EXPECT_EQ(ReadFile(dir / copies[0]), original);
      EXPECT_TRUE(copies[1].ends_with("-shm"));
      EXPECT_TRUE(copies[2].ends_with("-wal"));
      EXPECT_EQ(ReadFile(dir / copies[2]), "stale wal");

      auto reopened = OpenStore(path, &log);
      EXPECT_EQ(reopened->GetInt("fresh"), 1);
      EXPECT_EQ(log.Lines().size(), 1u);
    }
}

// A big save loads the same entries as a plain read of the file, warns once about rows
// of another shape, and keeps nothing of its own for a replacement file: the whole
// state comes from memory. After a crash (a -wal with something in it) the full
// integrity check runs and the rows are read on a second connection meanwhile; after a
// clean close there is no check, SQLite checks the pages it reads.
TEST(SqliteStore, ABigStoreLoadsEveryEntryAfterACleanCloseAndAfterACrash) {
  for (const bool afterCrash : {false, true}) {
    SCOPED_TRACE(afterCrash ? "after a crash" : "after a clean close");
    TempDir dir;
    const std::string path = dir / "prefs.db";
    MakeStoreFile(path, kBigStoreRows);
    ASSERT_GT(fs::file_size(path), 1u << 20) << "big enough to be read beside its check";
    {
      Observer file(path);
      ASSERT_EQ(file.Exec("INSERT INTO prefs VALUES('money', 1, 250), ('speed', 2, 1.5), ('odd', 9, 1)"),
                SQLITE_OK);
    }
    if (afterCrash) WriteFile(path + "-wal", "left by a crash");
    const auto onDisk = ReadStoreFile(path, nullptr);
    ASSERT_TRUE(onDisk.has_value());
    ASSERT_EQ(onDisk->size(), static_cast<std::size_t>(kBigStoreRows) + 2);

    LogCapture log;
    auto store = OpenStore(path, &log);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("holds 1 entry of an unexpected type"), std::string::npos);
    EXPECT_EQ(store->Entries().size(), onDisk->size());
    EXPECT_EQ(store->Digest(), DigestOf(*onDisk));
    EXPECT_EQ(store->GetInt("money"), 250);
    EXPECT_EQ(store->GetFloat("speed"), 1.5f);

    // Deleted while the game runs: the new file gets the whole state read at load.
    fs::remove(path);
    store->SetInt("money", 300);
    EXPECT_TRUE(store->Flush());
    const auto rewritten = ReadStoreFile(path, nullptr);
    ASSERT_TRUE(rewritten.has_value());
    EXPECT_EQ(rewritten->size(), onDisk->size());
    EXPECT_EQ(DigestOf(*rewritten), store->Digest());
  }
}

// The full check of every page costs as much as reading the save, so it runs only when
// the last run did not close the file: damage only that check finds (an index that
// disagrees with its rows) is moved aside after a crash, and read as it is after a
// clean close, where SQLite's checks of the pages read find nothing wrong.
TEST(SqliteStore, EveryPageIsCheckedOnlyAfterARunThatDidNotCloseTheFile) {
  for (const bool afterCrash : {false, true}) {
    SCOPED_TRACE(afterCrash ? "after a crash" : "after a clean close");
    TempDir dir;
    const std::string path = dir / "prefs.db";
    kDamages[std::size(kDamages) - 1].make(path, kSmallStoreRows);  // the row that differs from its index
    if (afterCrash) WriteFile(path + "-wal", "left by a crash");
    LogCapture log;
    auto store = OpenStore(path, &log);
    EXPECT_EQ(store->Entries().empty(), afterCrash);
    EXPECT_EQ(log.Errors().size(), afterCrash ? 1u : 0u);
    EXPECT_EQ(CorruptCopies(dir).empty(), !afterCrash);
  }
}

// A file the store cannot use right now: never moved, the game runs on in memory. Once
// the fault clears, a file that held nothing gets the newest state; a file that held a
// save keeps it untouched, because this run started without it and writing its state
// would replace the player's money with a balance counted up from nothing.
struct Blocked {
  const char* name;
  std::function<std::function<void()>(const std::string&)> block;  // returns the unblock
  bool fileHeldEntries;
};

void ExpectNeverMovedAndRetried(const Blocked& blocked) {
  SCOPED_TRACE(blocked.name);
  TempDir dir;
  const std::string path = dir / "prefs.db";
  std::function<void()> unblock = blocked.block(path);

  LogCapture log;
  auto store = OpenStore(path, &log);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(store->Entries().empty());
  for (int frame = 0; frame < 3; ++frame) {
    store->SetInt("money", 6 + frame);
    EXPECT_EQ(store->GetInt("money"), 6 + frame);
    store->CommitPoint();
    EXPECT_FALSE(store->Flush());
  }
  EXPECT_EQ(log.Errors().size(), 1u) << "one line per episode";
  EXPECT_TRUE(fs::exists(path));
  EXPECT_TRUE(CorruptCopies(dir).empty());

  unblock();
  EXPECT_EQ(store->Flush(), !blocked.fileHeldEntries);
  store.reset();
  EXPECT_TRUE(log.AllOnThisThread());
  // A kept save is said once more, in its own line.
  EXPECT_EQ(log.Errors().size(), blocked.fileHeldEntries ? 2u : 1u);

  auto reopened = OpenStore(path);
  EXPECT_EQ(reopened->HasKey("key-0001"), blocked.fileHeldEntries);
  if (blocked.fileHeldEntries) {
    EXPECT_FALSE(reopened->HasKey("money"));
    EXPECT_EQ(reopened->GetString("key-0001"), std::string(120, 'b'));
  } else {
    EXPECT_EQ(reopened->GetInt("money"), 8);
  }
}

TEST(SqliteStore, ABusyOrUnopenableFileIsNeverMovedAndLaterCommitsRetry) {
  const Blocked cases[] = {
      {"directory in place of the file",
       [](const std::string& path) {
         fs::create_directory(path);
         return std::function<void()>([path] { fs::remove(path); });
       },
       false},
      {"locked by another connection",
       [](const std::string& path) {
         MakeStoreFile(path, 3);
         auto holder = std::make_shared<Observer>(path);
         holder->Exec("PRAGMA locking_mode=EXCLUSIVE");
         holder->Exec("BEGIN EXCLUSIVE");
         holder->Exec("INSERT INTO prefs VALUES('held', 1, 1)");
         return std::function<void()>([holder]() mutable {
           holder->Exec("COMMIT");
           holder.reset();
         });
       },
       true},
  };
  for (const Blocked& blocked : cases) ExpectNeverMovedAndRetried(blocked);
}

TEST(SqliteStore, AnUnreadableFileIsNeverMovedAndLaterCommitsRetry) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "root reads a chmod 000 file; the directory case covers open failures";
  ExpectNeverMovedAndRetried({"no permission",
                              [](const std::string& path) {
                                MakeStoreFile(path, 3);
                                ::chmod(path.c_str(), 0);
                                return std::function<void()>([path] { ::chmod(path.c_str(), 0600); });
                              },
                              true});
}

}  // namespace
}  // namespace centurion::rt
