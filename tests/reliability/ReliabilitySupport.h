#pragma once
// Helpers of the reliability suites: a scratch directory (in memory when the machine has
// /dev/shm, so that thousands of store files cost little), and what a store file holds
// when opened afresh with the real VFS.

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/store/SqliteBackend.h"
#include "runtime/store/StoreBackend.h"

namespace centurion::rt::testing {

class ScratchDir {
 public:
  ScratchDir() {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "centurion-reliab-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }
  // Removes every file in the directory.
  void Clear() const {
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(path_, ec))
      std::filesystem::remove_all(item, ec);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(path_, ec)) {
      names.push_back(item.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// SQLite's own verdict on a file, through the real VFS: "ok" or the first problem.
inline std::string IntegrityOf(const std::string& path) {
  sqlite3* db = nullptr;
  std::string verdict;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, "unix") != SQLITE_OK) {
    verdict = std::string("open: ") + (db ? sqlite3_errmsg(db) : "out of memory");
  } else {
    rt::SqliteStatement check(db, "PRAGMA integrity_check");
    if (check.prepareResult() == SQLITE_OK && check.Step() == SQLITE_ROW) {
      const auto* text = sqlite3_column_text(check.get(), 0);
      verdict = text ? reinterpret_cast<const char*>(text) : "";
    } else {
      verdict = std::string("integrity_check: ") + sqlite3_errmsg(db);
    }
  }
  sqlite3_close(db);
  return verdict;
}

struct Recovered {
  std::string integrity;  // "ok" when sound
  bool available = false;
  std::vector<Entry> entries;
  std::uint64_t digest = 0;
};

// What a fresh run of the game finds in the file (after SQLite's own check).
inline Recovered Recover(const std::string& path) {
  Recovered out;
  out.integrity = IntegrityOf(path);
  if (out.integrity != "ok") return out;
  SqliteBackend backend(path);
  LoadResult loaded = backend.Load([](LogLevel, std::string) {});
  out.available = loaded.available;
  out.entries = std::move(loaded.entries);
  out.digest = DigestOfUnsorted(out.entries);
  return out;
}

inline std::string Hex(std::uint64_t value) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace centurion::rt::testing
