#pragma once
// The preference store's file: one SQLite database in WAL mode with synchronous=FULL,
// table prefs(key TEXT PRIMARY KEY, type INTEGER, value). Keys and values only ever go
// in as bound parameters.
//
// Open (at Load, and again at a commit after a failure): a file SQLite calls corrupt
// or not a database, or that fails PRAGMA integrity_check, is renamed aside together
// with its -wal and -shm files (one error line) and a fresh empty store takes its
// place. A busy, locked or unreadable file is never moved: Load logs one error line
// and reports the store unavailable; commits keep failing until the fault clears.
// A file this backend creates is 0600 (SQLite gives its -wal and -shm the same mode);
// a directory it creates is 0700; it never changes the mode of a file it did not create.
// Every name is opened without following a symbolic link.
//
// A file that cannot be written but can be read (chmod 444, a read-only medium) is read
// as it is: the game plays on its state in memory, said once; should the file become
// writable, this run's changes are saved on top of what it read.
// A file deleted or replaced while the game runs (the file, its -wal or its -shm) is
// noticed at the next commit: a new file is made at the name with the whole current
// state, one warning line, and a file found in its place is moved aside, never
// written over.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/store/SqliteStatement.h"
#include "runtime/store/StoreBackend.h"
#include "runtime/store/StoreLock.h"

namespace centurion::rt {

// $XDG_DATA_HOME/centurion/prefs.db, else ~/.local/share/centurion/prefs.db; empty when
// neither an absolute XDG_DATA_HOME nor a home directory is known.
std::string DefaultStorePath();

class SqliteBackend final : public StoreBackend {
 public:
  // With `createDirectory` the file's directory (and missing parents) is created 0700;
  // otherwise it must exist. `vfs` names a registered SQLite VFS (empty: the default);
  // the fault-injection tests open through theirs.
  explicit SqliteBackend(std::string path, bool createDirectory = false, std::string vfs = {});
  ~SqliteBackend() override;
  SqliteBackend(const SqliteBackend&) = delete;
  SqliteBackend& operator=(const SqliteBackend&) = delete;

  // Keeps `lock` until this backend is destroyed, after its last commit.
  void HoldLock(StoreLock lock) { lock_ = std::move(lock); }

  LoadResult Load(const StoreLog& log) override;
  CommitResult Commit(const StoreBatch& batch, const StoreLog& log) override;

  const std::string& Path() const { return path_; }

 private:
  enum class OpenFault { None, Corrupt, Busy, Unreadable, Other };
  struct Failure {
    OpenFault fault = OpenFault::None;
    std::string what;
  };
  // Which file a name held when this backend opened it.
  struct FileId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool known = false;
  };

  std::optional<Failure> Open(const StoreLog& log);
  std::optional<Failure> OpenOnce();
  std::optional<Failure> OpenOwnFile();
  std::optional<Failure> Configure();
  // Rows read beside the integrity check at load; `ok` once all of them are.
  struct EarlyRows {
    std::vector<Entry> entries;
    EntryMap byKey;
    std::size_t skipped = 0;
    bool ok = false;
  };

  std::optional<Failure> CheckIntegrity();
  std::optional<Failure> CheckIntegrityWhileReading();
  void ReadEarly(EarlyRows& rows) const;
  std::optional<Failure> PrepareStatements();
  bool LoadReadOnly(const Failure& failure, LoadResult& result, const StoreLog& log);
  CommitResult Write(const StoreBatch& batch);
  std::optional<std::string> MovedAway() const;
  std::optional<Failure> Recreate(const std::string& what, std::string& movedTo);
  void RecordCompanions();
  std::optional<Failure> FailOpen(int rc, const char* step);
  std::optional<Failure> CheckHeaderAndSchema();
  std::optional<Failure> ReadAll(std::vector<Entry>& out, std::size_t& skipped);
  std::optional<Failure> Fail(int rc, const char* step);
  void Close();
  std::string MoveAside();  // returns the new name, empty on failure
  std::string Describe(const Failure& failure) const;
  bool HoldsEntries();
  std::string KeptMessage() const;
  std::string ReadOnlyMessage(const std::string& why) const;

  StoreLock lock_;  // first member, so it is released after everything else
  std::string path_;
  bool createDirectory_;
  std::string vfs_;
  sqlite3* db_ = nullptr;
  SqliteStatement upsert_;
  SqliteStatement erase_;
  FileId files_[3];  // the file, its -wal and its -shm
  // What the file holds: the whole state that a new file made in its place receives.
  EntryMap saved_;
  std::optional<EarlyRows> earlyRows_;  // set while Load opens the file
  bool wholeStateDue_ = false;
  std::string replacement_;  // the warning said once the whole state is in a new file
  bool readOnly_ = false;
  // This run has read the file's entries (or found it new), so its commits can only
  // add to what the player saved.
  bool loaded_ = false;
  // The file held entries this run never read: writing this run's state over them
  // would replace the player's save with a state that started from nothing.
  bool keepFile_ = false;
};

// Reads every entry of the store file at `path` without changing anything: the file
// is opened read-only, never created, never converted to WAL and never moved aside,
// whatever state it is in. Nothing when it cannot be read; *error says why.
std::optional<std::vector<Entry>> ReadStoreFile(const std::string& path, std::string* error);

// The digest of the entries stored in `path`, as the store's commit hook reports it;
// nothing when the file cannot be opened. Opens the file like the store does.
std::optional<std::uint64_t> DigestOfStoreFile(const std::string& path);

}  // namespace centurion::rt
