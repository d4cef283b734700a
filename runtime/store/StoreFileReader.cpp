// Reading a store file from outside a game (`prefs show`, `prefs export`, a read-only
// save), without changing anything on disk.

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runtime/store/SqliteBackend.h"
#include "runtime/store/SqliteRows.h"

namespace centurion::rt {

namespace {

constexpr int kBusyTimeoutMs = 250;

// A file: URI of `path`, every byte but the plainest escaped.
std::string UriOf(const std::string& path) {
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
  return uri;
}

// Whether a -wal with frames lies beside the file: then something is pending in it.
bool WalHoldsFrames(const std::string& path) {
  struct stat info {};
  return ::lstat((path + "-wal").c_str(), &info) == 0 && info.st_size > 0;
}

}  // namespace

std::optional<std::vector<Entry>> ReadStoreFile(const std::string& path, std::string* error) {
  auto failed = [&](std::string what) -> std::optional<std::vector<Entry>> {
    if (error) *error = std::move(what);
    return std::nullopt;
  };
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return failed("cannot open " + path + ": " + std::strerror(errno));
  if (S_ISLNK(info.st_mode)) return failed(path + " is a symbolic link; a save is never opened through one");
  if (!S_ISREG(info.st_mode)) return failed(path + " is not a file");
  // Without a -wal that holds frames nothing is pending beside the file: read it as
  // immutable, so that no -wal or -shm appears (and a full disk or a read-only folder
  // does not matter). With one, a plain read-only connection uses them as they are.
  std::string uri = UriOf(path);
  if (!WalHoldsFrames(path)) uri += "?immutable=1";
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(
      uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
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
    if (rc == SQLITE_DONE && hasTable) rc = ReadEntries(db, kSelectRowsByKey, entries);
  }
  std::string what = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  sqlite3_close(db);
  if (rc != SQLITE_OK && rc != SQLITE_DONE) return failed("cannot read " + path + ": " + what);
  return entries;
}

}  // namespace centurion::rt
