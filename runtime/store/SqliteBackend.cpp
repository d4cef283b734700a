#include "runtime/store/SqliteBackend.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>

#include "runtime/store/StorePath.h"

namespace centurion::rt {

namespace {

constexpr int kBusyTimeoutMs = 250;
// From this size on (some 20,000 entries) a load reads the rows beside the integrity
// check; below it the check takes well under a millisecond, less than starting a thread.
constexpr off_t kReadBesideCheckBytes = 1 << 20;
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs ORDER BY key";
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

constexpr const char* kFileSuffixes[] = {"", "-wal", "-shm"};

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::string Errno() { return std::strerror(errno); }

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Every well-formed row of the prefs table; SQLITE_DONE, or the failing result code.
// Rows of another shape (a type this store never writes, a value that does not match
// its type) are counted in `skipped` and left in the file.
int ReadEntries(sqlite3* db, std::vector<Entry>& out, std::size_t* skipped = nullptr) {
  SqliteStatement statement(db, kSelectAll);
  if (statement.prepareResult() != SQLITE_OK) return statement.prepareResult();
  if (SqliteStatement count(db, "SELECT count(*) FROM prefs"); count.Step() == SQLITE_ROW)
    out.reserve(out.size() + static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0)));
  sqlite3_stmt* select = statement.get();
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    Entry entry;
    // As UTF-8 text, whatever encoding the file was made with (a file in UTF-16 would
    // otherwise hand back its raw bytes); the length is asked after the conversion.
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    entry.key.assign(key != nullptr ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    const int storage = sqlite3_column_type(select, 2);
    bool wellFormed = true;
    switch (sqlite3_column_int(select, 1)) {
      case static_cast<int>(EntryType::Int): {
        const sqlite3_int64 value = sqlite3_column_int64(select, 2);
        wellFormed = storage == SQLITE_INTEGER && value >= std::numeric_limits<std::int32_t>::min() &&
                     value <= std::numeric_limits<std::int32_t>::max();
        entry.type = EntryType::Int;
        entry.intValue = static_cast<std::int32_t>(value);
        break;
      }
      case static_cast<int>(EntryType::Float):
        // SQLite stores a NaN as NULL; it reads back as a float that is not finite.
        if (storage == SQLITE_NULL) {
          entry.floatValue = std::numeric_limits<float>::quiet_NaN();
        } else if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
          // Beyond the float range the conversion is undefined: such a value is infinite.
          const double value = sqlite3_column_double(select, 2);
          entry.floatValue = std::fabs(value) > std::numeric_limits<float>::max()
                                 ? std::copysign(std::numeric_limits<float>::infinity(), value)
                                 : static_cast<float>(value);
        } else {
          wellFormed = false;
        }
        entry.type = EntryType::Float;
        break;
      case static_cast<int>(EntryType::String): {
        wellFormed = storage == SQLITE_TEXT || storage == SQLITE_BLOB;
        const auto* text = storage == SQLITE_TEXT
                               ? reinterpret_cast<const char*>(sqlite3_column_text(select, 2))
                               : static_cast<const char*>(sqlite3_column_blob(select, 2));
        entry.stringValue.assign(text != nullptr ? text : "",
                                 static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
        entry.type = EntryType::String;
        break;
      }
      default:
        wellFormed = false;
        break;
    }
    if (!wellFormed) {
      if (skipped != nullptr) ++*skipped;
      continue;
    }
    out.push_back(std::move(entry));
  }
  return rc;
}

// The entries by key; rows read in key order go in at the end, one step each.
EntryMap MapOf(const std::vector<Entry>& entries) {
  EntryMap map;
  for (const Entry& entry : entries) map.insert_or_assign(map.end(), entry.key, entry);
  return map;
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
    : path_(std::move(path)), createDirectory_(createDirectory), vfs_(std::move(vfs)) {}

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

// Creates the file itself, so that it is 0600 before SQLite writes a byte (its -wal and
// -shm take the same mode), or opens the one there; never through a symbolic link and
// never anything but a regular file.
std::optional<SqliteBackend::Failure> SqliteBackend::OpenOwnFile() {
  if (createDirectory_) {
    std::string error;
    const std::string folder = FolderOf(path_);
    if (folder != "." && folder != "/" && !CreateDirectories(folder, error)) {
      return Failure{OpenFault::Unreadable, error};
    }
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    struct stat info {};
    const std::string companion = path_ + suffix;
    if (::lstat(companion.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
      return Failure{OpenFault::Unreadable, companion + " is not a regular file"};
  }
  constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path_.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
  if (fd < 0 && errno == EEXIST) fd = ::open(path_.c_str(), kFlags);
  if (fd < 0) {
    if (errno == ELOOP)
      return Failure{OpenFault::Other, "it is a symbolic link; a save is never opened through one"};
    return Failure{OpenFault::Unreadable, Errno()};
  }
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  if (!regular) return Failure{OpenFault::Other, "it is not a regular file"};
  files_[0] = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), true};
  files_[1] = files_[2] = {};
  return std::nullopt;
}

std::optional<SqliteBackend::Failure> SqliteBackend::OpenOnce() {
  if (auto failure = OpenOwnFile()) return failure;
  const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW,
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
    return Failure{OpenFault::Other, "it was replaced while it was being opened"};
  }
  if (auto failure = Configure()) return failure;
  RecordCompanions();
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
  if (auto damage = CheckIntegrityWhileReading()) return damage;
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

// The full check reads every page and is the longest part of a start. At load the rows
// are read meanwhile on the calling thread through a second, read-only connection, so
// that a start waits for the longer of the two instead of both; the check itself runs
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
  if (sqlite3_open_v2(path_.c_str(), &reader, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW,
                      vfs_.empty() ? nullptr : vfs_.c_str()) == SQLITE_OK &&
      !MovedAway()) {
    // It never writes, and it is never the connection that cleans up the -wal.
    sqlite3_db_config(reader, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(reader, kBusyTimeoutMs);
    rows.ok = ReadEntries(reader, rows.entries, &rows.skipped) == SQLITE_DONE;
    if (rows.ok) rows.byKey = MapOf(rows.entries);
  }
  sqlite3_close(reader);
  if (!rows.ok) rows = {};
}

std::optional<SqliteBackend::Failure> SqliteBackend::PrepareStatements() {
  upsert_ = SqliteStatement(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
  if (upsert_.prepareResult() != SQLITE_OK) return FailOpen(upsert_.prepareResult(), "prepare");
  erase_ = SqliteStatement(db_, "DELETE FROM prefs WHERE key = ?1");
  if (erase_.prepareResult() != SQLITE_OK) return FailOpen(erase_.prepareResult(), "prepare");
  const SqliteStatement select(db_, kSelectAll);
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
  if (failure->fault != OpenFault::Corrupt) Close();
  return failure;
}

std::optional<SqliteBackend::Failure> SqliteBackend::CheckHeaderAndSchema() {
  // The file opened for writing, so a header whose format version allows reading only
  // is damage: this store only ever writes versions 1 and 2. SQLite would go on
  // reading it and refuse every save.
  unsigned char header[100];
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    const ssize_t got = ::pread(fd, header, sizeof header, 0);
    ::close(fd);
    if (got == static_cast<ssize_t>(sizeof header) && std::memcmp(header, "SQLite format 3", 16) == 0 &&
        (header[18] > 2 || header[19] > 2)) {
      return Failure{OpenFault::Corrupt, "header: file format version " + std::to_string(header[18]) + "/" +
                                             std::to_string(header[19]) + " allows no saving"};
    }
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

std::string SqliteBackend::MoveAside() {
  std::string target = path_ + ".corrupt-" + Timestamp();
  for (int n = 1; Exists(target); ++n) target = path_ + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
  if (::rename(path_.c_str(), target.c_str()) != 0) return {};
  for (const char* suffix : kCompanionSuffixes) {
    const std::string companion = path_ + suffix;
    // A stale -wal left behind would be replayed into the fresh store: move it or drop it.
    if (Exists(companion) && ::rename(companion.c_str(), (target + suffix).c_str()) != 0) {
      ::unlink(companion.c_str());
    }
  }
  return target;
}

std::optional<SqliteBackend::Failure> SqliteBackend::Open(const StoreLog& log) {
  if (db_ != nullptr) return std::nullopt;
  auto failure = OpenOnce();
  if (!failure || failure->fault != OpenFault::Corrupt) return failure;
  const std::string moved = MoveAside();
  Close();
  if (moved.empty()) {
    return Failure{OpenFault::Other, failure->what + "; it could not be moved aside: " + Errno()};
  }
  log(LogLevel::Error, "preference store: " + path_ + " is damaged (" + failure->what +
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
  const int rc = ReadEntries(db_, out, &skipped);
  if (rc != SQLITE_DONE) return Fail(rc, "read");
  return std::nullopt;
}

// A save that opens for reading only: its state is played in memory and nothing is
// ever written to it.
bool SqliteBackend::LoadReadOnly(const Failure& failure, LoadResult& result, const StoreLog& log) {
  if (failure.fault != OpenFault::Unreadable || ::access(path_.c_str(), R_OK) != 0) return false;
  std::string error;
  auto entries = ReadStoreFile(path_, &error);
  if (!entries) return false;
  result.entries = std::move(*entries);
  result.available = false;
  saved_ = MapOf(result.entries);
  readOnly_ = true;
  log(LogLevel::Error, ReadOnlyMessage(failure.what));
  return true;
}

std::string SqliteBackend::ReadOnlyMessage(const std::string& why) const {
  return "preference store: " + path_ + " can be read but not written (" + why +
         "); playing on its saved state, progress will not be saved";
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
  if (info.st_size >= kReadBesideCheckBytes) earlyRows_ = EarlyRows{};
  auto failure = Open(log);
  EarlyRows early = earlyRows_ ? std::move(*earlyRows_) : EarlyRows{};
  earlyRows_.reset();
  std::size_t skipped = 0;
  if (!failure && early.ok) {
    result.entries = std::move(early.entries);
    skipped = early.skipped;
  } else if (!failure) {
    failure = ReadAll(result.entries, skipped);
    if (failure) {
      result.entries.clear();
      Close();
    }
    early.byKey = MapOf(result.entries);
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
  if (!failure) saved_ = std::move(early.byKey);
  return result;
}

CommitResult SqliteBackend::Commit(const StoreBatch& batch, const StoreLog& log) {
  if (readOnly_) {
    // Its entries were read, so once it can be written this run's changes go on top.
    if (auto failure = Open(log)) return {false, ReadOnlyMessage(failure->what), false};
    readOnly_ = false;
    loaded_ = true;
    wholeStateDue_ = true;
  }
  // Once open, the connection stays open: a failed commit is retried on it, so the
  // file is never replaced behind the back of entries it already holds.
  if (keepFile_) return {false, KeptMessage(), false};
  if (db_ != nullptr) {
    if (const auto moved = MovedAway()) {
      // Whatever happens next, the file that takes this name gets the whole state.
      wholeStateDue_ = true;
      std::string movedTo;
      if (auto failure = Recreate(*moved, movedTo)) return {false, Describe(*failure), true};
      replacement_ = "preference store: " + path_ + " " + *moved + " while the game ran" +
                     (movedTo.empty() ? "" : " (what was found there is kept as " + movedTo + ")") +
                     "; saved the whole current state to a new " + path_;
    }
  }
  if (auto failure = Open(log)) return {false, Describe(*failure)};
  if (!loaded_) {
    // The file became usable after the game started without its entries.
    if (HoldsEntries()) {
      keepFile_ = true;
      return {false, KeptMessage(), true};
    }
    loaded_ = true;
  }
  if (!wholeStateDue_) {
    CommitResult result = Write(batch);
    if (result.ok) ApplyBatch(saved_, batch);
    return result;
  }
  EntryMap state = saved_;
  ApplyBatch(state, batch);
  StoreBatch whole;
  whole.clearAll = true;
  for (const auto& [key, entry] : state) whole.entries.push_back(entry);
  CommitResult result = Write(whole);
  if (!result.ok) return result;
  saved_ = std::move(state);
  wholeStateDue_ = false;
  if (!replacement_.empty()) log(LogLevel::Warning, std::exchange(replacement_, {}));
  return result;
}

CommitResult SqliteBackend::Write(const StoreBatch& batch) {
  const char* step = "begin";
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && batch.clearAll) {
    step = "delete all";
    rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
  }
  for (const Entry& entry : batch.entries) {
    if (rc != SQLITE_OK) break;
    step = "write";
    sqlite3_stmt* statement = entry.type == EntryType::None ? erase_.get() : upsert_.get();
    sqlite3_bind_text(statement, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_STATIC);
    switch (entry.type) {
      case EntryType::Int:
        sqlite3_bind_int(statement, 2, static_cast<int>(EntryType::Int));
        sqlite3_bind_int(statement, 3, entry.intValue);
        break;
      case EntryType::Float:
        sqlite3_bind_int(statement, 2, static_cast<int>(EntryType::Float));
        sqlite3_bind_double(statement, 3, entry.floatValue);
        break;
      case EntryType::String:
        sqlite3_bind_int(statement, 2, static_cast<int>(EntryType::String));
        sqlite3_bind_text(statement, 3, entry.stringValue.data(), static_cast<int>(entry.stringValue.size()),
                          SQLITE_STATIC);
        break;
      case EntryType::None:
        break;
    }
    rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  if (rc == SQLITE_OK) {
    step = "commit";
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) {
    RecordCompanions();
    return {};
  }
  std::string what = std::string(step) + ": " + sqlite3_errmsg(db_);
  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return {false, "preference store: saving to " + path_ + " failed (" + what + "); will retry"};
}

// The -wal and -shm exist while the connection is open; which files they are is learnt
// once they do.
void SqliteBackend::RecordCompanions() {
  for (int i = 1; i < 3; ++i) {
    if (files_[i].known) continue;
    struct stat info {};
    if (::lstat((path_ + kFileSuffixes[i]).c_str(), &info) == 0 && S_ISREG(info.st_mode))
      files_[i] = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), true};
  }
}

// How the names differ from the files this connection has open; nothing when they agree.
std::optional<std::string> SqliteBackend::MovedAway() const {
  for (int i = 0; i < 3; ++i) {
    if (!files_[i].known) continue;
    const std::string which = i == 0 ? "was" : std::string("lost its ") + kFileSuffixes[i] + " file:";
    struct stat info {};
    if (::lstat((path_ + kFileSuffixes[i]).c_str(), &info) != 0) return which + " deleted";
    if (!S_ISREG(info.st_mode)) return which + " replaced by something that is not a file";
    if (static_cast<std::uint64_t>(info.st_dev) != files_[i].device ||
        static_cast<std::uint64_t>(info.st_ino) != files_[i].inode) {
      return which + " replaced by another file";
    }
  }
  return std::nullopt;
}

// Closes the connection without letting SQLite remove anything by name (the names may
// hold someone else's files now), then clears the names for a new file: what is not
// this connection's is moved aside, this connection's -wal and -shm go when the file
// they belong to is gone.
std::optional<SqliteBackend::Failure> SqliteBackend::Recreate(const std::string& what, std::string& movedTo) {
  int persist = 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  Close();
  const std::string target = path_ + ".replaced-" + Timestamp();
  bool mainKept = false;
  for (int i = 0; i < 3; ++i) {
    const std::string name = path_ + kFileSuffixes[i];
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0) continue;
    const bool ours = files_[i].known && static_cast<std::uint64_t>(info.st_dev) == files_[i].device &&
                      static_cast<std::uint64_t>(info.st_ino) == files_[i].inode;
    if (ours && (i == 0 || mainKept)) {
      if (i == 0) mainKept = true;
      continue;
    }
    if (ours) {
      ::unlink(name.c_str());
      continue;
    }
    if (!S_ISREG(info.st_mode))
      return Failure{OpenFault::Other,
                     "it " + what + " while the game ran, and " + name + " is not a regular file"};
    if (Exists(target + kFileSuffixes[i]) || ::rename(name.c_str(), (target + kFileSuffixes[i]).c_str()) != 0)
      return Failure{OpenFault::Other, "cannot move " + name + " aside: " + Errno()};
    if (i == 0) movedTo = target;
  }
  for (FileId& id : files_) id = {};
  return std::nullopt;
}

bool SqliteBackend::HoldsEntries() {
  SqliteStatement statement(db_, "SELECT 1 FROM prefs LIMIT 1");
  if (statement.prepareResult() != SQLITE_OK) return true;  // when in doubt, keep the file
  return statement.Step() != SQLITE_DONE;
}

std::string SqliteBackend::KeptMessage() const {
  return "preference store: " + path_ +
         " could not be read when the game started; its saved entries are kept as they are and this "
         "run's changes are not saved";
}

std::optional<std::uint64_t> DigestOfStoreFile(const std::string& path) {
  SqliteBackend backend(path);
  LoadResult loaded = backend.Load([](LogLevel, std::string) {});
  if (!loaded.available) return std::nullopt;
  return DigestOf(loaded.entries);
}

}  // namespace centurion::rt

namespace centurion::rt {

std::optional<std::vector<Entry>> ReadStoreFile(const std::string& path, std::string* error) {
  auto failed = [&](std::string what) -> std::optional<std::vector<Entry>> {
    if (error) *error = std::move(what);
    return std::nullopt;
  };
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return failed("cannot open " + path + ": " + Errno());
  if (S_ISLNK(info.st_mode)) return failed(path + " is a symbolic link; a save is never opened through one");
  if (!S_ISREG(info.st_mode)) return failed(path + " is not a file");
  // Without a -wal or -shm beside it no connection has the file open and nothing is
  // pending: read it as immutable, so that not even those two files appear. With
  // them, a plain read-only connection uses them as they are.
  const bool quiet = !Exists(path + "-wal") && !Exists(path + "-shm");
  std::string uri = "file:";
  for (const char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", u);
      uri += escaped;
    }
  }
  if (quiet) uri += "?immutable=1";
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                           nullptr);
  std::vector<Entry> entries;
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A file the game never wrote to (empty, or without the table) holds no entries.
    bool hasTable = false;
    {
      SqliteStatement probe(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
      rc = probe.prepareResult();
      if (rc == SQLITE_OK) {
        rc = probe.Step();
        hasTable = rc == SQLITE_ROW;
        if (rc == SQLITE_ROW) rc = SQLITE_DONE;
      }
    }
    if (rc == SQLITE_DONE && hasTable) rc = ReadEntries(db, entries);
  }
  std::string what = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  sqlite3_close(db);
  if (rc != SQLITE_OK && rc != SQLITE_DONE) return failed("cannot read " + path + ": " + what);
  return entries;
}

}  // namespace centurion::rt
