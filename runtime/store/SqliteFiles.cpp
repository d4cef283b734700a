// The store's file, part three: what the store's names hold. Which files the
// connection has open, whether the names still hold them, whether they were cut short
// or lost their headers, and moving files aside so that a new file can take the name.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "runtime/store/SqliteBackend.h"
#include "runtime/store/StorePath.h"

namespace centurion::rt {

namespace {

constexpr const char* kFileSuffixes[] = {"", "-wal", "-shm"};
// Moved with the file, the companions first: a -wal must never stay beside a file it
// does not belong to.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr std::uint32_t kWalMagic = 0x377f0682;  // and 0x377f0683: the lowest bit is the byte order

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// A name beside `path` that nothing holds: path.<word>-<time>, numbered when taken.
std::string FreeName(const std::string& path, const char* word) {
  std::string target = path + "." + word + "-" + Timestamp();
  for (int n = 1; Exists(target) || Exists(target + "-wal"); ++n)
    target = path + "." + word + "-" + Timestamp() + "-" + std::to_string(n);
  return target;
}

// The file SQLite has open for `op` (the database or its write-ahead log), or nullptr.
sqlite3_file* OpenFile(sqlite3* db, int op) {
  sqlite3_file* file = nullptr;
  if (db == nullptr || sqlite3_file_control(db, "main", op, &file) != SQLITE_OK) return nullptr;
  return file != nullptr && file->pMethods != nullptr ? file : nullptr;
}

// Whether the file has a hole before its end: cut short and written on past the cut
// (a truncation in the middle of a commit). SQLite writes a -wal in one run of bytes.
bool HasHole(const std::string& path, std::int64_t size) {
#ifndef SEEK_HOLE
  // A file system that cannot say where its holes are (the browser's) has none to find.
  (void)path;
  (void)size;
  return false;
#else
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const off_t hole = ::lseek(fd, 0, SEEK_HOLE);
  ::close(fd);
  return hole >= 0 && hole < size;
#endif
}

std::int64_t SizeOf(sqlite3_file* file) {
  sqlite3_int64 size = 0;
  return file != nullptr && file->pMethods->xFileSize(file, &size) == SQLITE_OK ? size : -1;
}

}  // namespace

// Creates the file itself, so that it is 0600 before SQLite writes a byte (its -wal and
// -shm take the same mode), or opens the one there; never through a symbolic link and
// never anything but a regular file of the player's own.
std::optional<SqliteBackend::Failure> SqliteBackend::OpenOwnFile() {
  if (createDirectory_) {
    std::string error;
    const std::string folder = FolderOf(path_);
    if (folder != "." && folder != "/" && !CreateDirectories(folder, error)) {
      return Failure{OpenFault::Unreadable, error};
    }
  }
  if (auto problem = CompanionProblem()) return problem;
  constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path_.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
  const bool created = fd >= 0;
  if (fd < 0 && errno == EEXIST) fd = ::open(path_.c_str(), kFlags);
  if (fd < 0) {
    if (errno == ELOOP)
      return Failure{OpenFault::Unsafe, "it is a symbolic link; a save is never opened through one"};
    return Failure{OpenFault::Unreadable, std::strerror(errno)};
  }
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  if (!regular) return Failure{OpenFault::Unsafe, "it is not a regular file"};
  if (auto problem = NotOwnFileProblem(path_, info.st_uid, info.st_mode))
    return Failure{OpenFault::Unsafe, *problem};
  files_[0] = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), true};
  files_[1] = files_[2] = {};
  sizes_ = {};
  if (created) SetAsideStaleCompanions();
  return std::nullopt;
}

// SQLite opens the companions by name: each must be a regular file of the player's own.
std::optional<SqliteBackend::Failure> SqliteBackend::CompanionProblem() const {
  for (const char* suffix : kCompanionSuffixes) {
    struct stat info {};
    const std::string companion = path_ + suffix;
    if (::lstat(companion.c_str(), &info) != 0) continue;
    if (!S_ISREG(info.st_mode)) return Failure{OpenFault::Unsafe, companion + " is not a regular file"};
    if (auto problem = NotOwnFileProblem(companion, info.st_uid, info.st_mode))
      return Failure{OpenFault::Unsafe, *problem};
  }
  return std::nullopt;
}

// A -wal or -journal beside a file made just now belongs to no file: SQLite would
// replay it into the new one. It is kept aside for whoever wants it; the -shm is only
// an index of the -wal and goes.
void SqliteBackend::SetAsideStaleCompanions() {
  std::string target;
  for (const char* suffix : {"-wal", "-journal"}) {
    const std::string name = path_ + suffix;
    if (!Exists(name)) continue;
    if (target.empty()) target = FreeName(path_, "orphan");
    if (::rename(name.c_str(), (target + suffix).c_str()) != 0) ::unlink(name.c_str());
  }
  ::unlink((path_ + "-shm").c_str());
  if (!target.empty()) {
    staleNote_ = "preference store: found a -wal or -journal of an earlier file beside the new " + path_ +
                 "; kept it as " + target + "-wal (or -journal) instead of replaying it";
  }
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

void SqliteBackend::RecordSizes() {
  sizes_.file = SizeOf(OpenFile(db_, SQLITE_FCNTL_FILE_POINTER));
  sizes_.wal = SizeOf(OpenFile(db_, SQLITE_FCNTL_JOURNAL_POINTER));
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

// Damage done in place to the open files since this connection last wrote them: cut
// short, or the file's or the -wal's header gone. SQLite would not notice before it
// reads the pages again, and would then find the save empty.
std::optional<std::string> SqliteBackend::DamagedInPlace() const {
  sqlite3_file* file = OpenFile(db_, SQLITE_FCNTL_FILE_POINTER);
  sqlite3_file* wal = OpenFile(db_, SQLITE_FCNTL_JOURNAL_POINTER);
  const std::int64_t fileSize = SizeOf(file), walSize = SizeOf(wal);
  if (fileSize >= 0 && fileSize < sizes_.file)
    return "was cut short (" + std::to_string(fileSize) + " of " + std::to_string(sizes_.file) + " bytes)";
  if (walSize >= 0 && walSize < sizes_.wal)
    return "had its -wal file cut short (" + std::to_string(walSize) + " of " + std::to_string(sizes_.wal) +
           " bytes)";
  if (walSize > 0 && HasHole(path_ + "-wal", walSize)) return "had part of its -wal file cut out";
  unsigned char header[16] = {};
  if (sizes_.file >= 100 && file != nullptr &&
      (file->pMethods->xRead(file, header, sizeof header, 0) != SQLITE_OK ||
       std::memcmp(header, "SQLite format 3", 16) != 0)) {
    return "lost its database header";
  }
  if (sizes_.wal >= 32 && wal != nullptr) {
    const bool read = wal->pMethods->xRead(wal, header, 4, 0) == SQLITE_OK;
    const std::uint32_t magic = (std::uint32_t{header[0]} << 24) | (std::uint32_t{header[1]} << 16) |
                                (std::uint32_t{header[2]} << 8) | header[3];
    if (!read || (magic & ~1u) != kWalMagic) return "lost the header of its -wal file";
  }
  return std::nullopt;
}

// Closes the connection without letting SQLite write or remove anything by name (the
// names may hold someone else's files now, or a damaged one).
void SqliteBackend::CloseLeavingFiles() {
  if (db_ != nullptr) {
    int persist = 1;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  Close();
}

// Clears the names for a new file, after the connection is closed: what is not this
// connection's is moved aside (as .replaced-<time>), and so are its own files when they
// are damaged (as .damaged-<time>); otherwise its -wal and -shm go when the file they
// belong to is gone. `what` says what happened, for the failure's line.
std::optional<SqliteBackend::Failure> SqliteBackend::ClearNames(const std::string& what, bool damaged,
                                                                std::string& movedTo) {
  const std::string target = FreeName(path_, damaged ? "damaged" : "replaced");
  bool mainKept = false;
  for (int i = 0; i < 3; ++i) {
    const std::string name = path_ + kFileSuffixes[i];
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0) continue;
    const bool ours = files_[i].known && static_cast<std::uint64_t>(info.st_dev) == files_[i].device &&
                      static_cast<std::uint64_t>(info.st_ino) == files_[i].inode;
    if (ours && !damaged && (i == 0 || mainKept)) {
      if (i == 0) mainKept = true;
      continue;
    }
    if (ours && (i == 2 || !damaged)) {
      ::unlink(name.c_str());
      continue;
    }
    if (!S_ISREG(info.st_mode))
      return Failure{OpenFault::Other,
                     "it " + what + " while the game ran, and " + name + " is not a regular file"};
    if (::rename(name.c_str(), (target + kFileSuffixes[i]).c_str()) != 0)
      return Failure{OpenFault::Other, "cannot move " + name + " aside: " + std::strerror(errno)};
    if (i == 0 || movedTo.empty()) movedTo = target;
  }
  for (FileId& id : files_) id = {};
  sizes_ = {};
  return std::nullopt;
}

// Moves a damaged file and its companions aside; the new name, or empty when the file
// could not be moved. The file gets its new name first and gives up the old one last,
// so that a stop half way leaves no -wal beside a file it does not belong to.
std::string SqliteBackend::MoveAside() {
  std::string target = FreeName(path_, "corrupt");
  const bool linked = ::link(path_.c_str(), target.c_str()) == 0;
  if (!linked && ::rename(path_.c_str(), target.c_str()) != 0) return {};
  for (const char* suffix : kCompanionSuffixes) {
    const std::string companion = path_ + suffix;
    // A stale -wal left behind would be replayed into the fresh store: move it or drop it.
    if (Exists(companion) && ::rename(companion.c_str(), (target + suffix).c_str()) != 0)
      ::unlink(companion.c_str());
  }
  if (linked && ::unlink(path_.c_str()) != 0) return {};
  return target;
}

// After an open that failed part way: the empty -wal and the -shm that it made go, so
// that the folder is as it was (and the next start is not taken for one after a crash).
void SqliteBackend::RemoveLeftovers() {
  const std::string wal = path_ + "-wal";
  struct stat info {};
  const bool emptyWal = ::lstat(wal.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
  if (!hadCompanions_[0] && emptyWal) ::unlink(wal.c_str());
  if (!hadCompanions_[1] && !Exists(wal)) ::unlink((path_ + "-shm").c_str());
  hadCompanions_[0] = hadCompanions_[1] = true;  // once only
}

}  // namespace centurion::rt
