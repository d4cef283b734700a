/*
 * Puts a layer over SQLite's unix VFS that can refuse calls and that keeps, per named file, a
 * durable image plus an ordered list of unsynced changes. SQLite calls static callbacks, which do
 * the real I/O through the wrapped file and record successful writes and truncates; a sync folds
 * that list into the durable image. Tests set thresholds and flags on a single shared object, and
 * the callbacks read them under the same mutex. A crash run goes in this order: reset, arm, run
 * the workload, close its connections, take the image, then restore it once per pattern.
 */
#include "tests/reliability/FaultVfs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace centurion::rt::testing {

namespace {

// Pieces are aligned to multiples of this within the file, not to the start of the write.
constexpr std::int64_t kPiece = 512;

// A file that cannot be opened reads as an empty string.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replays one change onto an in-memory image. A write past the end fills the gap with zeros, as a
// hole in a real file reads: 100 bytes at offset 4096 on 1000 bytes of content give 4196 bytes,
// with 1000 to 4095 zero.
void Apply(std::string& content, const PendingOp& op) {
  if (op.truncate) {
    content.resize(static_cast<std::size_t>(op.offset));
    return;
  }
  const auto end = static_cast<std::size_t>(op.offset) + op.bytes.size();
  if (content.size() < end) content.resize(end, '\0');
  std::memcpy(content.data() + op.offset, op.bytes.data(), op.bytes.size());
}

}  // namespace

// --- crash image ----------------------------------------------------------------------

std::size_t CrashImage::PendingWrites() const {
  // Truncates count too, and a write counts once however many pieces Restore later makes of it.
  std::size_t count = 0;
  for (const File& file : files) count += file.pending.size();
  return count;
}

// Each call starts again from the durable bytes, so one image can be restored with several
// patterns in turn. Only the Random pattern draws from the generator, so its result depends on the
// seed and on the draws made before. The files are rewritten with plain file calls, outside
// SQLite, so no connection should have them open.
void CrashImage::Restore(CrashPattern pattern, std::mt19937_64& random) const {
  // A deletion counts as durable at once: a file deleted before the crash and not opened again
  // stays gone even with DropAll.
  for (const std::string& path : deleted) ::unlink(path.c_str());
  for (const File& file : files) {
    std::string content = file.durable;
    // Changes are replayed in the order of the original calls, so where two kept writes overlap
    // the later one wins.
    for (const PendingOp& op : file.pending) {
      if (pattern == CrashPattern::KeepAll) {
        Apply(content, op);
        continue;
      }
      if (pattern == CrashPattern::DropAll) continue;
      if (op.truncate) {
        // A truncate is never split: it happens whole or not at all, with even odds.
        if (random() % 2 == 0) Apply(content, op);
        continue;
      }
      // Sector by sector, as a disk without atomic writes may leave it.
      std::int64_t at = op.offset;
      const std::int64_t end = op.offset + static_cast<std::int64_t>(op.bytes.size());
      while (at < end) {
        // Ends the piece at the next 512-byte boundary or at the end of the write. 1000 bytes at
        // offset 300 become 300 to 512, 512 to 1024 and 1024 to 1300.
        const std::int64_t pieceEnd = std::min(end, (at / kPiece + 1) * kPiece);
        PendingOp piece;
        piece.offset = at;
        piece.bytes = op.bytes.substr(static_cast<std::size_t>(at - op.offset),
                                      static_cast<std::size_t>(pieceEnd - at));
        // Of the ten values, 0 to 4 keep the piece, 5 and 6 turn it to garbage, and 7 to 9 drop
        // it, leaving whatever the image held there.
        const auto roll = random() % 10;
        if (roll < 5) {
          Apply(content, piece);
        } else if (roll < 7) {
          // The garbage has the length of the real piece, so the file grows just as it would have
          // with the right bytes.
          for (char& c : piece.bytes) c = static_cast<char>(random());
          Apply(content, piece);
        }
        at = pieceEnd;
      }
    }
    // Truncating first removes whatever an earlier restore and recovery left beyond the new end.
    std::ofstream(file.path, std::ios::binary | std::ios::trunc)
        .write(content.data(), static_cast<std::streamsize>(content.size()));
  }
}

// --- the VFS ----------------------------------------------------------------------------

struct FaultVfs::Handle {
  sqlite3_file base;  // first, so SQLite's pointer is ours
  FaultVfs* owner;
  // A raw pointer because SQLite provides plain memory and runs no constructor or destructor on
  // it: Open allocates the string and Close deletes it.
  std::string* path;  // key of tracked_, null when untracked
  bool shmMapped;     // its -shm has been mapped (sized) once
  // Points just past this struct, into the same block, which szOsFile makes large enough for both.
  sqlite3_file* real;
};

struct FaultVfsCallbacks {
  using Handle = FaultVfs::Handle;
  static sqlite3_vfs* real;
  static sqlite3_vfs vfs;
  static const sqlite3_io_methods methods;

  static Handle* H(sqlite3_file* file) { return reinterpret_cast<Handle*>(file); }
  static FaultVfs& Owner() { return *static_cast<FaultVfs*>(vfs.pAppData); }

  // --- files ---
  static int Close(sqlite3_file* file) {
    Handle* h = H(file);
    // Closing still works after a crash, so the real descriptors are released. The file's record
    // in tracked_ outlives the handle, which is what lets the crash image be taken after the
    // close.
    const int rc = h->real->pMethods->xClose(h->real);
    delete h->path;
    h->path = nullptr;
    return rc;
  }
  static int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    return H(file)->real->pMethods->xRead(H(file)->real, out, amount, offset);
  }
  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    Handle* h = H(file);
    FaultVfs& self = *h->owner;
    std::lock_guard lock(self.mutex_);
    if (self.crashed_) return SQLITE_IOERR_WRITE;
    // Counted before the thresholds are compared, and counted even if a fault then refuses it.
    // Writes after a crash are not counted.
    ++self.writes_;
    if (self.cutAtWrite_ >= 0 && self.writes_ > self.cutAtWrite_) {
      // Disarmed first, so the cut happens once. This write then goes on as usual, and the cut
      // itself is not recorded as a pending change.
      self.cutAtWrite_ = -1;
      if (::truncate(self.cutPath_.c_str(), static_cast<off_t>(self.cutSize_)) == 0) ++self.refusals_;
    }
    if (self.failWritesFrom_ >= 0 && self.writes_ > self.failWritesFrom_) {
      ++self.refusals_;
      return SQLITE_IOERR_WRITE;
    }
    if (self.diskFull_) {
      sqlite3_int64 size = 0;
      // Only growth is refused: on a 4096-byte file, 4096 bytes at offset 0 pass and the same at
      // offset 4096 fail. If the size cannot be read, the disk counts as full.
      if (h->real->pMethods->xFileSize(h->real, &size) != SQLITE_OK || offset + amount > size) {
        ++self.refusals_;
        return SQLITE_FULL;
      }
    }
    const int rc = h->real->pMethods->xWrite(h->real, data, amount, offset);
    if (rc == SQLITE_OK && h->path != nullptr) {
      PendingOp op;
      op.offset = offset;
      op.bytes.assign(static_cast<const char*>(data), static_cast<std::size_t>(amount));
      self.tracked_[*h->path].pending.push_back(std::move(op));
    }
    return rc;
  }
  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    Handle* h = H(file);
    FaultVfs& self = *h->owner;
    std::lock_guard lock(self.mutex_);
    // The crash is the only thing that refuses a truncate; the write faults and the full disk do
    // not apply here.
    if (self.crashed_) return SQLITE_IOERR_TRUNCATE;
    const int rc = h->real->pMethods->xTruncate(h->real, size);
    if (rc == SQLITE_OK && h->path != nullptr) {
      PendingOp op;
      op.truncate = true;
      op.offset = size;
      self.tracked_[*h->path].pending.push_back(std::move(op));
    }
    return rc;
  }
  static int Sync(sqlite3_file* file, int) {
    Handle* h = H(file);
    FaultVfs& self = *h->owner;
    std::lock_guard lock(self.mutex_);
    if (self.crashed_) return SQLITE_IOERR_FSYNC;
    ++self.syncs_;
    // The crashing sync returns before the pending changes are applied, so they stay pending in
    // the image. The test is >= where the fault below uses >: with n = 1 a crash hits the very
    // next sync, while FailSyncsAfter(1) lets one through.
    if (self.crashAtSync_ >= 0 && self.syncs_ >= self.crashAtSync_) {
      self.crashed_ = true;
      return SQLITE_IOERR_FSYNC;
    }
    // A refused sync leaves the pending changes in place, so a later sync that succeeds still
    // makes them durable.
    if (self.failSyncsFrom_ >= 0 && self.syncs_ > self.failSyncsFrom_) {
      ++self.refusals_;
      return SQLITE_IOERR_FSYNC;
    }
    // Durability is modelled here, so the real fsync is not needed.
    if (h->path != nullptr) {
      // Records are kept per path, not per handle, so this also makes durable what other
      // connections wrote to the same file.
      FaultVfs::Tracked& tracked = self.tracked_[*h->path];
      for (const PendingOp& op : tracked.pending) Apply(tracked.durable, op);
      tracked.pending.clear();
    }
    return SQLITE_OK;
  }
  static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return H(file)->real->pMethods->xFileSize(H(file)->real, size);
  }
  static int Lock(sqlite3_file* file, int level) {
    return H(file)->real->pMethods->xLock(H(file)->real, level);
  }
  static int Unlock(sqlite3_file* file, int level) {
    return H(file)->real->pMethods->xUnlock(H(file)->real, level);
  }
  static int CheckReservedLock(sqlite3_file* file, int* out) {
    return H(file)->real->pMethods->xCheckReservedLock(H(file)->real, out);
  }
  static int FileControl(sqlite3_file* file, int op, void* arg) {
    return H(file)->real->pMethods->xFileControl(H(file)->real, op, arg);
  }
  static int SectorSize(sqlite3_file* file) { return H(file)->real->pMethods->xSectorSize(H(file)->real); }
  static int DeviceCharacteristics(sqlite3_file* file) {
    return H(file)->real->pMethods->xDeviceCharacteristics(H(file)->real);
  }
  // The first connection of a file sizes its -shm afresh, which a full disk refuses (the
  // unix VFS's SQLITE_IOERR_SHMSIZE); a connection that has mapped it already goes on.
  static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    Handle* h = H(file);
    if (extend != 0 && !h->shmMapped) {
      FaultVfs& self = *h->owner;
      std::lock_guard lock(self.mutex_);
      if (self.diskFull_) {
        ++self.refusals_;
        return SQLITE_IOERR_SHMSIZE;
      }
    }
    const int rc = h->real->pMethods->xShmMap(h->real, region, size, extend, out);
    // SQLITE_OK with a null pointer means the region does not exist and was not asked to be
    // created, so it does not count as mapped.
    if (rc == SQLITE_OK && *out != nullptr) h->shmMapped = true;
    return rc;
  }
  static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return H(file)->real->pMethods->xShmLock(H(file)->real, offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* file) { H(file)->real->pMethods->xShmBarrier(H(file)->real); }
  // Crashed() locks mutex_ itself, and the mutex is not recursive, so it must not be held here.
  static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    // After a crash nothing may disappear from the disk.
    const bool keep = Owner().Crashed();
    return H(file)->real->pMethods->xShmUnmap(H(file)->real, keep ? 0 : deleteFlag);
  }
  // No memory-mapped pages: every read goes through Read.
  static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // A null pointer with SQLITE_OK makes SQLite fall back to xRead.
    return SQLITE_OK;
  }
  static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

  // --- the VFS ---
  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    FaultVfs& self = Owner();
    Handle* h = H(file);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until
    // everything has succeeded.
    h->base.pMethods = nullptr;
    h->owner = &self;
    h->path = nullptr;
    h->shmMapped = false;
    h->real = reinterpret_cast<sqlite3_file*>(h + 1);
    std::lock_guard lock(self.mutex_);
    if (self.crashed_) return SQLITE_CANTOPEN;
    // Other files, such as temporary ones, still meet the faults and counters but never enter the
    // crash image.
    const bool tracked =
        name != nullptr && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) != 0;
    if (self.readOnly_ && (flags & SQLITE_OPEN_READWRITE) != 0) {
      // A read-only open cannot create a file, so a missing one is refused here.
      int exists = 0;
      real->xAccess(real, name, SQLITE_ACCESS_EXISTS, &exists);
      if (!exists) {
        ++self.refusals_;
        return SQLITE_CANTOPEN;
      }
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = real->xOpen(real, name, h->real, flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    if (tracked) {
      h->path = new std::string(name);
      self.deleted_.erase(*h->path);
      // Only the first open since a reset or a delete reads the disk. Later the real file may
      // already hold unsynced writes, and reading it again would pass them off as durable.
      if (self.tracked_.find(*h->path) == self.tracked_.end()) {
        self.tracked_[*h->path].durable = ReadWhole(*h->path);
      }
    }
    h->base.pMethods = &methods;
    return SQLITE_OK;
  }
  static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    FaultVfs& self = Owner();
    std::lock_guard lock(self.mutex_);
    if (self.crashed_) return SQLITE_IOERR_DELETE;
    const int rc = real->xDelete(real, name, syncDir);
    if (rc == SQLITE_OK) {
      self.tracked_.erase(name);
      self.deleted_.insert(name);
    }
    return rc;
  }
  static int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return real->xAccess(real, name, flags, out);
  }
  static int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return real->xFullPathname(real, name, size, out);
  }
  static void* DlOpen(sqlite3_vfs*, const char* name) { return real->xDlOpen(real, name); }
  static void DlError(sqlite3_vfs*, int size, char* out) { real->xDlError(real, size, out); }
  static void (*DlSym(sqlite3_vfs*, void* lib, const char* symbol))(void) {
    return real->xDlSym(real, lib, symbol);
  }
  static void DlClose(sqlite3_vfs*, void* lib) { real->xDlClose(real, lib); }
  static int Randomness(sqlite3_vfs*, int size, char* out) { return real->xRandomness(real, size, out); }
  static int Sleep(sqlite3_vfs*, int micros) { return real->xSleep(real, micros); }
  static int CurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
  static int GetLastError(sqlite3_vfs*, int size, char* out) { return real->xGetLastError(real, size, out); }
  static int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return real->xCurrentTimeInt64(real, out); }
};

sqlite3_vfs* FaultVfsCallbacks::real = nullptr;
sqlite3_vfs FaultVfsCallbacks::vfs{};
// Filled by position, so the order must match sqlite3_io_methods. Version 3 is the one that
// includes xFetch and xUnfetch.
const sqlite3_io_methods FaultVfsCallbacks::methods = {
    3,
    &FaultVfsCallbacks::Close,
    &FaultVfsCallbacks::Read,
    &FaultVfsCallbacks::Write,
    &FaultVfsCallbacks::Truncate,
    &FaultVfsCallbacks::Sync,
    &FaultVfsCallbacks::FileSize,
    &FaultVfsCallbacks::Lock,
    &FaultVfsCallbacks::Unlock,
    &FaultVfsCallbacks::CheckReservedLock,
    &FaultVfsCallbacks::FileControl,
    &FaultVfsCallbacks::SectorSize,
    &FaultVfsCallbacks::DeviceCharacteristics,
    &FaultVfsCallbacks::ShmMap,
    &FaultVfsCallbacks::ShmLock,
    &FaultVfsCallbacks::ShmBarrier,
    &FaultVfsCallbacks::ShmUnmap,
    &FaultVfsCallbacks::Fetch,
    &FaultVfsCallbacks::Unfetch,
};

FaultVfs::FaultVfs() {
  using C = FaultVfsCallbacks;
  // Must come first: the sizes below are taken from it, and the callbacks forward to it.
  C::real = sqlite3_vfs_find("unix");
  sqlite3_vfs& v = C::vfs;
  v.iVersion = 2;
  // SQLite allocates this many bytes per file: our handle followed by the unix VFS's own.
  v.szOsFile = static_cast<int>(sizeof(Handle)) + C::real->szOsFile;
  v.mxPathname = C::real->mxPathname;
  v.zName = kName;
  v.pAppData = this;
  v.xOpen = &C::Open;
  v.xDelete = &C::Delete;
  v.xAccess = &C::Access;
  v.xFullPathname = &C::FullPathname;
  v.xDlOpen = &C::DlOpen;
  v.xDlError = &C::DlError;
  v.xDlSym = &C::DlSym;
  v.xDlClose = &C::DlClose;
  v.xRandomness = &C::Randomness;
  v.xSleep = &C::Sleep;
  v.xCurrentTime = &C::CurrentTime;
  v.xGetLastError = &C::GetLastError;
  v.xCurrentTimeInt64 = &C::CurrentTimeInt64;
  // The 0 keeps the default VFS as it is, so only connections that ask for kName pass through
  // here.
  sqlite3_vfs_register(&v, 0);
}

FaultVfs& FaultVfs::Instance() {
  static FaultVfs* instance = new FaultVfs();  // lives as long as SQLite may call it
  return *instance;
}

// Touches no file. Call it with no tracked connection open: a handle's next write would start a
// new record with empty durable content instead of the file's.
void FaultVfs::Reset() {
  std::lock_guard lock(mutex_);
  tracked_.clear();
  deleted_.clear();
  syncs_ = writes_ = refusals_ = 0;
  // The thresholds are absolute counts, so they have to go when the counters return to zero.
  crashAtSync_ = failWritesFrom_ = failSyncsFrom_ = cutAtWrite_ = -1;
  crashed_ = diskFull_ = readOnly_ = false;
}

void FaultVfs::ArmCrashAtSync(std::int64_t n) {
  std::lock_guard lock(mutex_);
  crashAtSync_ = syncs_ + n;
}

bool FaultVfs::Crashed() const {
  std::lock_guard lock(mutex_);
  return crashed_;
}

CrashImage FaultVfs::TakeCrashImage() const {
  std::lock_guard lock(mutex_);
  CrashImage image;
  // Copies the records, so a later Reset or run does not change the image.
  for (const auto& [path, tracked] : tracked_)
    image.files.push_back({path, tracked.durable, tracked.pending});
  image.deleted.assign(deleted_.begin(), deleted_.end());
  return image;
}

std::int64_t FaultVfs::Syncs() const {
  std::lock_guard lock(mutex_);
  return syncs_;
}

std::int64_t FaultVfs::Writes() const {
  std::lock_guard lock(mutex_);
  return writes_;
}

void FaultVfs::FailWritesAfter(std::int64_t n) {
  std::lock_guard lock(mutex_);
  // With 10 writes done and n = 2 the threshold is 12: writes 11 and 12 pass, and from 13 on they
  // fail.
  failWritesFrom_ = writes_ + n;
}

void FaultVfs::FailSyncsAfter(std::int64_t n) {
  std::lock_guard lock(mutex_);
  failSyncsFrom_ = syncs_ + n;
}

void FaultVfs::SetDiskFull(bool full) {
  std::lock_guard lock(mutex_);
  diskFull_ = full;
}

// Looked at only in Open, so handles that are already open keep their access.
void FaultVfs::SetReadOnly(bool readOnly) {
  std::lock_guard lock(mutex_);
  readOnly_ = readOnly;
}

void FaultVfs::CutFileAtWrite(std::int64_t n, std::string path, std::int64_t size) {
  std::lock_guard lock(mutex_);
  cutAtWrite_ = writes_ + n;
  cutPath_ = std::move(path);
  cutSize_ = size;
}

// Leaves the counters, the records and any crash, armed or past, as they are; only Reset ends a
// crash.
void FaultVfs::ClearFaults() {
  std::lock_guard lock(mutex_);
  failWritesFrom_ = failSyncsFrom_ = cutAtWrite_ = -1;
  diskFull_ = readOnly_ = false;
}

// Calls that fail because of a crash are not included. A carried-out file cut is, so a count above
// zero shows that a fault was really reached.
std::int64_t FaultVfs::Refusals() const {
  std::lock_guard lock(mutex_);
  return refusals_;
}

}  // namespace centurion::rt::testing
