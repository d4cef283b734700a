#pragma once
// The preference store's file: one SQLite database in WAL mode with synchronous=FULL,
// table prefs(key TEXT PRIMARY KEY, type INTEGER, value). Keys and values only ever go
// in as bound parameters.
//
// Open (at Load, and again at a commit after a failure): a file SQLite calls corrupt
// or not a database is renamed aside together with its -wal and -shm files (the
// companions first, so that a stop half way never leaves a -wal beside a file it does
// not belong to; one error line) and a fresh empty store takes its place. The full
// PRAGMA integrity_check runs only when the last run did not close the file (its -wal
// or -journal is still there); a cleanly closed file relies on SQLite's checks of every
// page it reads, and damage found later takes the path below. A busy or locked file is
// never moved: Load logs one error line and reports the store unavailable; commits keep
// failing until the fault clears.
// A file this backend creates is 0600 (SQLite gives its -wal and -shm the same mode);
// a directory it creates is 0700; it never changes the mode of a file it did not create.
// Every name is opened without following a symbolic link, and a file at any of the
// store's names that is not the player's own, or that others may write, is never
// used. A -wal or -journal found beside a file this backend has just created belongs to
// no file: it is moved aside with one warning, never replayed.
//
// A file that can be read but not written, for whatever reason (chmod 444, a
// read-only medium, a full disk), is read as it is: the game plays on its state in
// memory, said once; should the file become writable, this run's changes are saved on
// top of what it read.
//
// At every commit and every flush (the empty batch) the backend checks that its file is
// still the save: that the name holds the file it has open (and its -wal and -shm),
// that neither was cut short or lost its header since its last commit, that the lock
// file is still the one it holds (a lock another game took, or a save another game wrote
// meanwhile, stops saving). A file deleted, replaced or damaged while the game
// runs is moved aside (a file that is not its own is never written over) and a new
// file is made at the name; the next commit asks for the whole state, which then lands
// in the new file, with one warning. SQLite's own report of damage at a commit takes
// the same path. A lost lock stops saving (one error line).
//
// The connection is opened without SQLite's mutexes: one thread at a time uses it (the
// game thread at load, then the writer thread).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
  enum class OpenFault { None, Corrupt, Busy, Unreadable, Unsafe, Other };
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
  // The sizes of the file and its -wal as this connection last left them; nobody else
  // writes them, so they never shrink.
  struct Sizes {
    std::int64_t file = 0;
    std::int64_t wal = 0;
  };
  // Rows read beside the integrity check at load; `ok` once all of them are.
  struct EarlyRows {
    std::vector<Entry> entries;
    std::size_t skipped = 0;
    bool ok = false;
  };

  // --- opening (SqliteBackend.cpp) ---
  std::optional<Failure> Open(const StoreLog& log);
  std::optional<Failure> ReplaceDamaged(const Failure& damage, const StoreLog& log);
  std::optional<Failure> OpenOnce();
  bool LeftOpenLastTime() const;
  std::optional<Failure> Configure();
  std::optional<Failure> CheckIntegrity();
  std::optional<Failure> CheckIntegrityWhileReading();
  void ReadEarly(EarlyRows& rows) const;
  std::optional<Failure> CheckHeaderAndSchema();
  std::optional<Failure> PrepareStatements();
  std::optional<Failure> Fail(int rc, const char* step);
  std::optional<Failure> FailOpen(int rc, const char* step);
  std::optional<Failure> ReadAll(std::vector<Entry>& out, std::size_t& skipped);
  bool LoadReadOnly(const Failure& failure, LoadResult& result, const StoreLog& log);
  void Close();
  std::string Describe(const Failure& failure) const;
  std::string KeptMessage() const;
  std::string ReadOnlyMessage(const std::string& why) const;

  // --- committing (SqliteCommit.cpp) ---
  std::optional<CommitResult> CheckLock(const StoreLog& log);
  bool WrittenByAnother();
  std::int64_t DataVersion();
  std::optional<CommitResult> ReplaceLostFile();
  CommitResult WriteOrReplace(const StoreBatch& batch, const StoreLog& log);
  int Write(const StoreBatch& batch, std::string& what);
  std::optional<std::string> CutDuringWrite();
  bool HoldsEntries();

  // --- the files (SqliteFiles.cpp) ---
  std::optional<Failure> OpenOwnFile();
  std::optional<Failure> CompanionProblem() const;
  void SetAsideStaleCompanions();
  void RecordCompanions();
  void RecordSizes();
  std::optional<std::string> MovedAway() const;
  std::optional<std::string> DamagedInPlace() const;
  void CloseLeavingFiles();
  std::optional<Failure> ClearNames(const std::string& what, bool damaged, std::string& movedTo);
  std::string MoveAside();  // returns the new name, empty on failure
  void RemoveLeftovers();

  StoreLock lock_;  // first member, so it is released after everything else
  std::string path_;
  bool createDirectory_;
  std::string vfs_;
  sqlite3* db_ = nullptr;
  SqliteStatement upsert_;
  SqliteStatement erase_;
  FileId files_[3];  // the file, its -wal and its -shm
  Sizes sizes_;
  bool hadCompanions_[2] = {false, false};  // -wal, -shm before this open
  bool checkIntegrity_ = false;             // the open in progress checks every page
  std::optional<EarlyRows> earlyRows_;      // set while Load opens the file
  std::string staleNote_;                   // a warning the open in progress has to say
  // What happened to the file at the name, until the names are cleared for a new one.
  struct Lost {
    std::string what;
    bool damaged = false;  // in place: its own files go aside too
  } lost_;
  // The file at the name was made anew: the next commit must be the whole state.
  bool wholeStateDue_ = false;
  std::string replacement_;  // the warning said once the whole state is in a new file
  bool readOnly_ = false;
  // This run has read the file's entries (or found it new), so its commits can only
  // add to what the player saved.
  bool loaded_ = false;
  // The file held entries this run never read: writing this run's state over them
  // would replace the player's save with a state that started from nothing.
  bool keepFile_ = false;
  std::string lockLost_;           // set once another process holds the lock: nothing more is saved
  std::int64_t dataVersion_ = -1;  // SQLite's data_version when this connection last opened or wrote
};

// Reads every entry of the store file at `path` in key order without changing
// anything: the file is opened read-only, never created, never converted to WAL and
// never moved aside, whatever state it is in. Nothing when it cannot be read; *error
// says why.
std::optional<std::vector<Entry>> ReadStoreFile(const std::string& path, std::string* error);

// The digest of the entries stored in `path`, as the store's commit hook reports it;
// nothing when the file cannot be opened. Opens the file like the store does.
std::optional<std::uint64_t> DigestOfStoreFile(const std::string& path);

}  // namespace centurion::rt
