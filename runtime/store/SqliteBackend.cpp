// The store's file, part one: finding the default name, opening and checking the file,
// and loading its entries (the commits are in SqliteCommit.cpp, what the names hold in
// SqliteFiles.cpp).

#include "runtime/store/SqliteBackend.h"

#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "runtime/store/SqliteRows.h"

namespace centurion::rt {

namespace {

constexpr int kBusyTimeoutMs = 250;
// From this size on (some 20,000 entries) a load that checks every page reads the rows
// beside the check; below it the check takes well under a millisecond, less than
// starting a thread.
constexpr off_t kReadBesideCheckBytes = 1 << 20;

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// SQLite counts every allocation under a global mutex unless told not to, before its
// first use; the store does not read those counts.
void PrepareSqlite() {
  static std::once_flag once;
  std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

}  // namespace

std::string DefaultStorePath() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    std::string homeDir = home != nullptr ? home : "";
    if (homeDir.empty()) {
      struct passwd entry {};
      struct passwd* found = nullptr;
      char buffer[4096];
      if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
          found->pw_dir != nullptr) {
        homeDir = found->pw_dir;
      }
    }
    while (homeDir.size() > 1 && homeDir.back() == '/') homeDir.pop_back();
    if (homeDir.empty()) return {};
    base = homeDir + "/.local/share";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/centurion/prefs.db";
}

SqliteBackend::SqliteBackend(std::string path, bool createDirectory, std::string vfs)
    : path_(std::move(path)), createDirectory_(createDirectory), vfs_(std::move(vfs)) {
  PrepareSqlite();
}

SqliteBackend::~SqliteBackend() { Close(); }

void SqliteBackend::Close() {
  upsert_ = {};
  erase_ = {};
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

std::optional<SqliteBackend::Failure> SqliteBackend::Fail(int rc, const char* step) {
  OpenFault fault = OpenFault::Other;
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      fault = OpenFault::Corrupt;
      break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      fault = OpenFault::Busy;
      break;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
      fault = OpenFault::Unreadable;
      break;
    default:
      break;
  }
  std::string what = std::string(step) + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  return Failure{fault, std::move(what)};
}

// A -wal or -journal with something in it means the last run did not close the file
// (an empty one holds nothing that could have been cut short: a reader leaves one).
bool SqliteBackend::LeftOpenLastTime() const {
  for (const char* suffix : {"-wal", "-journal"}) {
    struct stat info {};
    if (::lstat((path_ + suffix).c_str(), &info) == 0 && info.st_size > 0) return true;
  }
  return false;
}

std::optional<SqliteBackend::Failure> SqliteBackend::OpenOnce() {
  if (earlyRows_) *earlyRows_ = {};  // rows of a file opened before are not this one's
  if (auto failure = OpenOwnFile()) return failure;
  checkIntegrity_ = LeftOpenLastTime();
  hadCompanions_[0] = Exists(path_ + "-wal");
  hadCompanions_[1] = Exists(path_ + "-shm");
  const int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
                      vfs_.empty() ? nullptr : vfs_.c_str());
  if (rc != SQLITE_OK) {
    auto failure = Fail(rc, "open");
    if (failure->fault != OpenFault::Corrupt) Close();
    return failure;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // The name must still hold the file checked above.
  if (MovedAway()) {
    Close();
    return Failure{OpenFault::Unsafe, "it was replaced while it was being opened"};
  }
  if (auto failure = Configure()) return failure;
  RecordCompanions();
  RecordSizes();
  dataVersion_ = DataVersion();
  return std::nullopt;
}

std::optional<SqliteBackend::Failure> SqliteBackend::Configure() {
  int rc;
  if (rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    return FailOpen(rc, "journal_mode");
  }
  if (rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    return FailOpen(rc, "synchronous");
  }
  // Every page read is checked more closely, so that damage stops a read or a write
  // instead of spreading to the cells beside it.
  if (rc = sqlite3_exec(db_, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    return FailOpen(rc, "cell_size_check");
  }
  if (checkIntegrity_) {
    if (auto damage = CheckIntegrityWhileReading()) return damage;
  }
  if (auto damage = CheckHeaderAndSchema()) return damage;
  if (rc = sqlite3_exec(
          db_,
          "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
          "value)",
          nullptr, nullptr, nullptr);
      rc != SQLITE_OK) {
    return FailOpen(rc, "create table");
  }
  return PrepareStatements();
}

std::optional<SqliteBackend::Failure> SqliteBackend::CheckIntegrity() {
  SqliteStatement check(db_, "PRAGMA integrity_check");
  if (check.prepareResult() != SQLITE_OK) return FailOpen(check.prepareResult(), "integrity_check");
  std::string verdict;
  int rc;
  while ((rc = check.Step()) == SQLITE_ROW) {
    if (verdict.empty()) {
      const auto* text = sqlite3_column_text(check.get(), 0);
      verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
  }
  if (rc != SQLITE_DONE) return FailOpen(rc, "integrity_check");
  if (verdict != "ok") return Failure{OpenFault::Corrupt, "integrity_check: " + verdict};
  return std::nullopt;
}

// The full check reads every page and takes as long as the read itself. At load the
// rows are read meanwhile on the calling thread through a second, read-only connection,
// so that a start waits for the longer of the two instead of both; the check itself runs
// on this connection as it always does, and its verdict decides.
std::optional<SqliteBackend::Failure> SqliteBackend::CheckIntegrityWhileReading() {
  if (!earlyRows_) return CheckIntegrity();
  *earlyRows_ = {};
  std::optional<Failure> verdict;
  std::thread check;
  try {
    check = std::thread([this, &verdict] { verdict = CheckIntegrity(); });
  } catch (const std::system_error&) {
    return CheckIntegrity();  // no thread to be had: one after the other
  }
  ReadEarly(*earlyRows_);
  check.join();
  return verdict;
}

// Only an optimisation: whatever goes wrong here leaves `rows` not ok, and the rows are
// then read on the checked connection as before.
void SqliteBackend::ReadEarly(EarlyRows& rows) const {
  sqlite3* reader = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &reader,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
                      vfs_.empty() ? nullptr : vfs_.c_str()) == SQLITE_OK &&
      !MovedAway()) {
    // It never writes, and it is never the connection that cleans up the -wal.
    sqlite3_db_config(reader, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(reader, kBusyTimeoutMs);
    rows.ok = ReadEntries(reader, kSelectRows, rows.entries, &rows.skipped) == SQLITE_DONE;
  }
  sqlite3_close(reader);
  if (!rows.ok) rows = {};
}

std::optional<SqliteBackend::Failure> SqliteBackend::PrepareStatements() {
  upsert_ = SqliteStatement(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
  if (upsert_.prepareResult() != SQLITE_OK) return FailOpen(upsert_.prepareResult(), "prepare");
  erase_ = SqliteStatement(db_, "DELETE FROM prefs WHERE key = ?1");
  if (erase_.prepareResult() != SQLITE_OK) return FailOpen(erase_.prepareResult(), "prepare");
  const SqliteStatement select(db_, kSelectRows);
  if (select.prepareResult() != SQLITE_OK) return FailOpen(select.prepareResult(), "prepare");
  return std::nullopt;
}

std::optional<SqliteBackend::Failure> SqliteBackend::FailOpen(int rc, const char* step) {
  auto failure = Fail(rc, step);
  // The statements run at open are fixed and valid, so a plain SQLITE_ERROR from them
  // comes from what the file holds (a header field or a schema SQLite does not accept,
  // or a table that does not fit ours): damage, like SQLITE_CORRUPT.
  if ((rc & 0xff) == SQLITE_ERROR) failure->fault = OpenFault::Corrupt;
  // A damaged file stays open until it is moved aside: closing the connection would
  // delete the -wal and -shm that belong with it.
  if (failure->fault != OpenFault::Corrupt) {
    Close();
    RemoveLeftovers();
  }
  return failure;
}

std::optional<SqliteBackend::Failure> SqliteBackend::CheckHeaderAndSchema() {
  // The file opened for writing, so a header whose format version allows reading only
  // is damage: this store only ever writes versions 1 and 2. SQLite would go on
  // reading it and refuse every save. Read through SQLite's own handle: closing a
  // descriptor of our own on the file would drop SQLite's locks on it.
  unsigned char header[100] = {};
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file != nullptr &&
      file->pMethods != nullptr && file->pMethods->xRead(file, header, sizeof header, 0) == SQLITE_OK &&
      std::memcmp(header, "SQLite format 3", 16) == 0 && (header[18] > 2 || header[19] > 2)) {
    return Failure{OpenFault::Corrupt, "header: file format version " + std::to_string(header[18]) + "/" +
                                           std::to_string(header[19]) + " allows no saving"};
  }
  // A schema that holds something but not the table prefs lost its name to damage;
  // creating a fresh table next to it would hide the player's entries.
  SqliteStatement schema(
      db_, "SELECT count(*), coalesce(sum(type = 'table' AND name = 'prefs'), 0) FROM sqlite_schema");
  int rc = schema.prepareResult();
  std::int64_t objects = 0, tables = 0;
  if (rc == SQLITE_OK && (rc = schema.Step()) == SQLITE_ROW) {
    objects = sqlite3_column_int64(schema.get(), 0);
    tables = sqlite3_column_int64(schema.get(), 1);
    rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) return FailOpen(rc, "schema");
  if (objects > 0 && tables != 1) return Failure{OpenFault::Corrupt, "schema: the table prefs is missing"};
  return std::nullopt;
}

std::optional<SqliteBackend::Failure> SqliteBackend::Open(const StoreLog& log) {
  if (db_ != nullptr) return std::nullopt;
  auto failure = OpenOnce();
  if (!staleNote_.empty()) log(LogLevel::Warning, std::exchange(staleNote_, {}));
  if (!failure || failure->fault != OpenFault::Corrupt) return failure;
  return ReplaceDamaged(*failure, log);
}

// The damaged file goes aside with its companions, one error line, and an empty store
// takes its place.
std::optional<SqliteBackend::Failure> SqliteBackend::ReplaceDamaged(const Failure& damage,
                                                                    const StoreLog& log) {
  const std::string moved = MoveAside();
  const int cause = errno;
  Close();
  if (moved.empty()) {
    return Failure{OpenFault::Other, damage.what + "; it could not be moved aside: " + std::strerror(cause)};
  }
  log(LogLevel::Error, "preference store: " + path_ + " is damaged (" + damage.what +
                           "); moved it aside to " + moved + " and started with an empty store");
  return OpenOnce();
}

std::string SqliteBackend::Describe(const Failure& failure) const {
  switch (failure.fault) {
    case OpenFault::Busy:
      return "preference store: " + path_ + " is busy (" + failure.what +
             "); running in memory, saving will be retried";
    case OpenFault::Unreadable:
      return "preference store: cannot open " + path_ + " (" + failure.what +
             "); running in memory, saving will be retried";
    default:
      return "preference store: cannot use " + path_ + " (" + failure.what +
             "); running in memory, saving will be retried";
  }
}

std::optional<SqliteBackend::Failure> SqliteBackend::ReadAll(std::vector<Entry>& out, std::size_t& skipped) {
  const int rc = ReadEntries(db_, kSelectRows, out, &skipped);
  if (rc != SQLITE_DONE) return Fail(rc, "read");
  return std::nullopt;
}

// A save that cannot be opened for writing but can be read, for whatever reason: its
// state is played in memory and nothing is written to it until it can be.
bool SqliteBackend::LoadReadOnly(const Failure& failure, LoadResult& result, const StoreLog& log) {
  if (failure.fault != OpenFault::Unreadable && failure.fault != OpenFault::Other) return false;
  if (::access(path_.c_str(), R_OK) != 0) return false;
  std::string error;
  auto entries = ReadStoreFile(path_, &error);
  if (!entries) return false;
  result.entries = std::move(*entries);
  result.available = false;
  readOnly_ = true;
  log(LogLevel::Error, ReadOnlyMessage(failure.what));
  return true;
}

std::string SqliteBackend::ReadOnlyMessage(const std::string& why) const {
  return "preference store: " + path_ + " can be read but not written (" + why +
         "); playing on its saved state, progress will not be saved";
}

std::string SqliteBackend::KeptMessage() const {
  return "preference store: " + path_ +
         " could not be read when the game started; its saved entries are kept as they are and this "
         "run's changes are not saved";
}

LoadResult SqliteBackend::Load(const StoreLog& log) {
  LoadResult result;
  // A new save has nothing to load: the writer thread creates the file at the first
  // commit, so a first start does not wait for its syncs.
  struct stat info {};
  if (::lstat(path_.c_str(), &info) != 0 && errno == ENOENT) {
    loaded_ = true;
    return result;
  }
  if (info.st_size >= kReadBesideCheckBytes && LeftOpenLastTime()) earlyRows_ = EarlyRows{};
  auto failure = Open(log);
  EarlyRows early = earlyRows_ ? std::move(*earlyRows_) : EarlyRows{};
  earlyRows_.reset();
  std::size_t skipped = 0;
  if (!failure && early.ok) {
    result.entries = std::move(early.entries);
    skipped = early.skipped;
  } else if (!failure) {
    failure = ReadAll(result.entries, skipped);
  }
  if (failure && db_ != nullptr) {
    result.entries.clear();
    skipped = 0;
    // Damage the read came upon goes aside like any damaged file.
    if (failure->fault == OpenFault::Corrupt) {
      failure = ReplaceDamaged(*failure, log);
    } else {
      Close();
    }
  }
  if (!failure && skipped > 0) {
    // The rows stay in the file untouched; their keys read as the caller's default.
    log(LogLevel::Warning, "preference store: " + path_ + " holds " + std::to_string(skipped) +
                               (skipped == 1 ? " entry" : " entries") +
                               " of an unexpected type; ignored them, they read as defaults");
  }
  if (failure && LoadReadOnly(*failure, result, log)) return result;
  if (failure) {
    result.available = false;
    log(LogLevel::Error, Describe(*failure));
  }
  loaded_ = !failure;
  return result;
}

std::optional<std::uint64_t> DigestOfStoreFile(const std::string& path) {
  SqliteBackend backend(path);
  LoadResult loaded = backend.Load([](LogLevel, std::string) {});
  if (!loaded.available) return std::nullopt;
  return DigestOfUnsorted(std::move(loaded.entries));
}

}  // namespace centurion::rt
