// Opening a store file of arbitrary bytes (and a -wal beside it): the store loads it or
// moves it aside, never crashes, and once a save is durable a reopen sees it. The one
// loss allowed is the one the store accepts by design: after a clean close it checks
// only the pages it reads, so damage that only the full check sees (an index that
// disagrees with its rows) can carry a later write away.
//
// Input: byte 0 bit 0 set = a -wal follows; then with a -wal, two bytes of database
// length (big-endian), the database, the -wal. Without, the rest is the database.

#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/store/SqliteBackend.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using namespace centurion;

// Kept for the whole run (never destroyed, so the exit handler may still use it).
const std::string& Dir() {
  static const std::string* dir = [] {
    // $TMPDIR when set (scripts/fuzz.sh points it into its work directory), else memory.
    std::error_code ec;
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path base = tmp != nullptr && tmp[0] == '/' ? std::filesystem::path(tmp)
                                       : std::filesystem::is_directory("/dev/shm", ec)
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "centurion-fuzz-store-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    FUZZ_CHECK(made != nullptr, "no scratch directory");
    auto* path = new std::string(made);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Dir(), ignored);
    });
    return path;
  }();
  return *dir;
}

void Write(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Whether the full check finds damage in the bytes the store was given, read as they
// are (immutable: nothing is written beside them).
bool FullCheckFindsDamage(const std::uint8_t* data, std::size_t size) {
  const std::string path = Dir() + "/as-given.db";
  Write(path, data, size);
  sqlite3* db = nullptr;
  bool damaged = true;
  if (sqlite3_open_v2(("file:" + path + "?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                      nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
      const auto* verdict = sqlite3_column_text(check, 0);
      damaged = verdict == nullptr || std::string(reinterpret_cast<const char*>(verdict)) != "ok";
    }
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return damaged;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& dir = Dir();
  std::error_code ec;
  for (const auto& item : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(item, ec);
  const std::string path = dir + "/prefs.db";
  const std::uint8_t* database = size > 0 ? data + 1 : data;
  std::size_t databaseSize = size > 0 ? size - 1 : 0;
  bool leftOpen = false;  // a -wal with something in it: the store checks every page
  if (size > 0 && (data[0] & 1) != 0 && size >= 3) {
    database = data + 3;
    databaseSize = std::min<std::size_t>(size - 3, (std::size_t{data[1]} << 8) | data[2]);
    Write(path, database, databaseSize);
    Write(path + "-wal", database + databaseSize, size - 3 - databaseSize);
    leftOpen = size - 3 - databaseSize > 0;
  } else {
    Write(path, database, databaseSize);
  }

  auto quiet = [](LogLevel, std::string) {};
  bool durable = false;
  {
    rt::SqliteBackend backend(path);
    const rt::LoadResult loaded = backend.Load(quiet);
    rt::StoreBatch batch;
    batch.entries.push_back({"fuzz.int", rt::EntryType::Int, 7, 0.f, {}});
    batch.entries.push_back({"fuzz.string", rt::EntryType::String, 0, 0.f, "x"});
    batch.entries.push_back({"fuzz.float", rt::EntryType::Float, 0, 1.5f, {}});
    if (!loaded.entries.empty())
      batch.entries.push_back({loaded.entries.front().key, rt::EntryType::None, 0, 0.f, {}});
    durable = backend.Commit(batch, quiet).ok;
  }
  if (durable) {
    rt::SqliteBackend backend(path);
    const rt::LoadResult reloaded = backend.Load(quiet);
    FUZZ_CHECK(reloaded.available, "a durable save could not be read back");
    bool found = false;
    for (const rt::Entry& entry : reloaded.entries) {
      found = found || (entry.key == "fuzz.int" && entry.type == rt::EntryType::Int && entry.intValue == 7);
    }
    FUZZ_CHECK(found || (!leftOpen && FullCheckFindsDamage(database, databaseSize)),
               "a durable save is missing after a reopen");
  }
  return 0;
}
