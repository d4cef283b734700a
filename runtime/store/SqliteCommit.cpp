// The store's file, part two: commits, and the checks before each of them that the
// file is still the save (its lock, its names, its size and headers).

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <utility>

#include "runtime/store/SqliteBackend.h"

namespace centurion::rt {

namespace {

CommitResult WholeStateWanted() {
  CommitResult result;
  result.ok = false;
  result.wholeStateWanted = true;
  return result;
}

bool IsDamage(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

}  // namespace

CommitResult SqliteBackend::Commit(const StoreBatch& batch, const StoreLog& log) {
  if (readOnly_) {
    // Its entries were read, so once it can be written this run's changes go on top.
    if (auto failure = Open(log)) return {false, ReadOnlyMessage(failure->what), false};
    readOnly_ = false;
    loaded_ = true;
  }
  if (keepFile_) return {false, KeptMessage(), false};
  if (auto refused = CheckLock(log)) return *refused;
  if (auto failed = ReplaceLostFile()) return *failed;
  if (auto failure = Open(log)) return {false, Describe(*failure)};
  if (!loaded_) {
    // The file became usable after the game started without its entries.
    if (HoldsEntries()) {
      keepFile_ = true;
      return {false, KeptMessage(), true};
    }
    loaded_ = true;
  }
  return WriteOrReplace(batch, log);
}

// The lock file at the name is not the one this game locked. Another game that takes
// the new lock, or that has written the save meanwhile (and gone), owns what is in it
// now: from then on this game writes nothing, so that two games never mix their states
// in one file. When nobody else wrote, the game locks the name again and saves on.
std::optional<CommitResult> SqliteBackend::CheckLock(const StoreLog& log) {
  if (!lockLost_.empty()) return CommitResult{false, lockLost_, false};
  if (lock_.StillHeld()) return std::nullopt;
  std::string line;
  if (WrittenByAnother()) {
    lock_ = StoreLock();
    line =
        "preference store: the lock file " + path_ +
        ".lock was removed or replaced while the game ran, and another game has written the save since; this "
        "game saves nothing more, so that two games never write one save";
  } else if (lock_.Retake(&line) == StoreLock::Standing::Retaken) {
    log(LogLevel::Warning, line);
    return std::nullopt;
  }
  lockLost_ = line;
  Close();
  return CommitResult{false, line, true};
}

// Whether a connection other than this one has committed to the file since this one
// last did (SQLite's data_version changes for exactly that).
bool SqliteBackend::WrittenByAnother() { return db_ != nullptr && DataVersion() != dataVersion_; }

std::int64_t SqliteBackend::DataVersion() {
  SqliteStatement statement(db_, "PRAGMA data_version");
  return statement.Step() == SQLITE_ROW ? sqlite3_column_int64(statement.get(), 0) : -1;
}

// A file deleted, replaced or damaged while the game ran: the names are cleared for a
// new file (what is found there is kept aside), and the next write must be the whole
// state. Retried at the next commit when the names cannot be cleared yet.
std::optional<CommitResult> SqliteBackend::ReplaceLostFile() {
  bool firstSeen = false;
  if (db_ != nullptr) {
    std::optional<std::string> what = MovedAway();
    const bool damaged = !what;
    if (!what) what = DamagedInPlace();
    if (!what) return std::nullopt;
    lost_ = {*what, damaged};
    firstSeen = true;
    wholeStateDue_ = true;
    CloseLeavingFiles();
  }
  if (lost_.what.empty()) return std::nullopt;
  std::string movedTo;
  if (auto failure = ClearNames(lost_.what, lost_.damaged, movedTo))
    return CommitResult{false, Describe(*failure), firstSeen};
  const std::string kept =
      lost_.damaged ? "the damaged file is kept as " : "what was found there is kept as ";
  replacement_ = "preference store: " + path_ + " " + lost_.what + " while the game ran" +
                 (movedTo.empty() ? "" : " (" + kept + movedTo + ")") +
                 "; saved the whole current state to a new " + path_;
  lost_ = {};
  return std::nullopt;
}

CommitResult SqliteBackend::WriteOrReplace(const StoreBatch& batch, const StoreLog& log) {
  if (wholeStateDue_ && !batch.clearAll) return WholeStateWanted();
  if (IsEmpty(batch)) {
    // A flush with nothing to write: the files were checked at this commit's start, and
    // nothing this connection does without a write moves their sizes or its
    // data_version, so neither is read again (sizes taken now could adopt a cut made
    // since the check as the file's own).
    RecordCompanions();
    return {};
  }
  std::string what;
  int rc = Write(batch, what);
  const std::optional<std::string> cut = rc == SQLITE_OK ? CutDuringWrite() : std::nullopt;
  RecordSizes();
  if (IsDamage(rc) || cut) {
    // Damage that only SQLite could see, on a page this commit read, or a cut made
    // while it wrote: the file goes aside like one damaged from outside, and the whole
    // state goes to a new one.
    lost_ = {cut ? *cut + " while a commit wrote to it" : "was found damaged by SQLite (" + what + ")", true};
    wholeStateDue_ = true;
    CloseLeavingFiles();
    if (auto failed = ReplaceLostFile()) return *failed;
    if (auto failure = Open(log)) return {false, Describe(*failure)};
    if (!batch.clearAll) return WholeStateWanted();
    rc = Write(batch, what);
    RecordSizes();
  }
  if (rc != SQLITE_OK)
    return {false, "preference store: saving to " + path_ + " failed (" + what + "); will retry"};
  RecordCompanions();
  dataVersion_ = DataVersion();
  if (batch.clearAll && wholeStateDue_) {
    wholeStateDue_ = false;
    if (!replacement_.empty()) log(LogLevel::Warning, std::exchange(replacement_, {}));
  }
  return {};
}

// A commit of this connection never shrinks the files: a checkpoint within it only
// trims what lies past the database's last page, and a -wal only grows. So after one,
// each must be at least what it was (the file: or the database's pages, if fewer), and
// anything less, or a lost header, is someone else's cut while the commit wrote.
std::optional<std::string> SqliteBackend::CutDuringWrite() {
  SqliteStatement pages(db_, "SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()");
  const std::int64_t databaseBytes = pages.Step() == SQLITE_ROW ? sqlite3_column_int64(pages.get(), 0) : 0;
  sizes_.file = std::min(sizes_.file, databaseBytes);
  return DamagedInPlace();
}

// One transaction; SQLITE_OK, or the failing code with what failed in `what`. The batch
// is never empty: WriteOrReplace ends an empty flush before it writes.
int SqliteBackend::Write(const StoreBatch& batch, std::string& what) {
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
  if (rc == SQLITE_OK) return rc;
  what = std::string(step) + ": " + sqlite3_errmsg(db_);
  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

bool SqliteBackend::HoldsEntries() {
  SqliteStatement statement(db_, "SELECT 1 FROM prefs LIMIT 1");
  if (statement.prepareResult() != SQLITE_OK) return true;  // when in doubt, keep the file
  return statement.Step() != SQLITE_DONE;
}

}  // namespace centurion::rt
