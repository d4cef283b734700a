#pragma once
// A SQLite VFS for the reliability tests that wraps the default unix VFS and models what
// the disk has made durable, in the manner of SQLite's own crash tests.
//
// Every write reaches the real file at once (so reads see it), and is also remembered as
// "pending" for its file until that file is synced; a sync makes the file's pending
// writes durable. The durable content is kept in memory, so the real fsync is skipped.
//
// Crash: ArmCrashAtSync(n) makes the n-th sync from then on "crash" instead of
// completing: from that moment every write, sync, truncate, delete and open fails, so the
// connections can be closed without touching the files. TakeCrashImage() then gives, per
// file, the durable bytes and the pending writes, and CrashImage::Restore writes the
// files as the disk could hold them after the crash: each pending write (in 512-byte
// pieces) kept, dropped or filled with garbage.
//
// Faults, for open connections: a file cut by name in the middle of a commit, writes or
// syncs failing after N calls, a full disk (a
// write that grows a file fails with SQLITE_FULL, and a connection's first sizing of
// the -shm with SQLITE_IOERR_SHMSIZE, as on a real full disk), and a read-only file
// (opens ask for read-write access and get read-only access, as the unix VFS does on
// EACCES).
//
// Only files SQLite opens by name as database, WAL or journal are tracked; -shm is not
// (SQLite rebuilds it from the WAL). One instance per process, registered as kName.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace centurion::rt::testing {

enum class CrashPattern {
  KeepAll,  // every pending write made it to the disk
  DropAll,  // none did
  Random,   // each 512-byte piece kept, dropped or garbage; each truncate kept or not
};

struct PendingOp {
  bool truncate = false;
  std::int64_t offset = 0;  // for a truncate: the new size
  std::string bytes;
};

class CrashImage {
 public:
  struct File {
    std::string path;
    std::string durable;
    std::vector<PendingOp> pending;
  };

  // Rewrites every file as the disk holds it after the crash; deleted files are removed.
  void Restore(CrashPattern pattern, std::mt19937_64& random) const;
  std::size_t PendingWrites() const;

  std::vector<File> files;
  std::vector<std::string> deleted;
};

class FaultVfs {
 public:
  static constexpr const char* kName = "centurion-fault";
  static FaultVfs& Instance();

  // Forgets everything: the files as they are now on disk are durable, no fault is set.
  void Reset();

  void ArmCrashAtSync(std::int64_t n);
  bool Crashed() const;
  // Valid once the connections that crashed are closed.
  CrashImage TakeCrashImage() const;
  std::int64_t Syncs() const;
  std::int64_t Writes() const;

  // Writes (syncs) after the first n from now fail until cleared; n = 0 fails the next.
  void FailWritesAfter(std::int64_t n);
  void FailSyncsAfter(std::int64_t n);
  void SetDiskFull(bool full);
  void SetReadOnly(bool readOnly);
  // Before the write after the first n from now, the file `path` is cut to `size`
  // bytes by name, as another process would cut it in the middle of a commit.
  void CutFileAtWrite(std::int64_t n, std::string path, std::int64_t size);
  void ClearFaults();
  // Calls refused by a fault since Reset.
  std::int64_t Refusals() const;

 private:
  struct Tracked {
    std::string durable;
    std::vector<PendingOp> pending;
  };
  struct Handle;
  friend struct FaultVfsCallbacks;

  FaultVfs();

  mutable std::mutex mutex_;
  std::map<std::string, Tracked> tracked_;
  std::set<std::string> deleted_;
  std::int64_t syncs_ = 0;
  std::int64_t writes_ = 0;
  std::int64_t crashAtSync_ = -1;  // absolute sync count, -1: never
  std::int64_t failWritesFrom_ = -1;
  std::int64_t failSyncsFrom_ = -1;
  std::int64_t cutAtWrite_ = -1;
  std::string cutPath_;
  std::int64_t cutSize_ = 0;
  std::int64_t refusals_ = 0;
  bool crashed_ = false;
  bool diskFull_ = false;
  bool readOnly_ = false;
};

}  // namespace centurion::rt::testing
