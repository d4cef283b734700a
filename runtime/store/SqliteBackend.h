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
// The file and its -wal/-shm are 0600; a directory this backend creates is 0700.

#include <optional>
#include <string>

#include "runtime/store/StoreBackend.h"

struct sqlite3;
struct sqlite3_stmt;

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

  LoadResult Load(const StoreLog& log) override;
  CommitResult Commit(const StoreBatch& batch, const StoreLog& log) override;

  const std::string& Path() const { return path_; }

 private:
  enum class OpenFault { None, Corrupt, Busy, Unreadable, Other };
  struct Failure {
    OpenFault fault = OpenFault::None;
    std::string what;
  };

  std::optional<Failure> Open(const StoreLog& log);
  std::optional<Failure> OpenOnce();
  std::optional<Failure> FailOpen(int rc, const char* step);
  std::optional<Failure> CheckHeaderAndSchema();
  std::optional<Failure> ReadAll(std::vector<Entry>& out, std::size_t& skipped);
  std::optional<Failure> Fail(int rc, const char* step);
  void Close();
  std::string MoveAside();  // returns the new name, empty on failure
  std::string Describe(const Failure& failure) const;
  bool HoldsEntries();
  std::string KeptMessage() const;

  std::string path_;
  bool createDirectory_;
  std::string vfs_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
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
