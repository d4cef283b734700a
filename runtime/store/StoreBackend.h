#pragma once
// Where the preference store's entries live between runs.
//
// A backend loads every entry once at start (on the game thread) and then applies
// batches, one transaction each, on the store's writer thread. A batch is the newest
// state of the keys that changed since the last successful commit: if `clearAll` is
// set every stored key is removed first, then each entry is written (type None means
// the key is deleted). Commit either applies the whole batch or nothing.
//
// What every backend must do (a file, a browser's storage, memory):
// - Load once, before any commit; its entries come in no particular order.
// - Commit a batch whole or not at all, and say so; a failure is one line of text.
// - Take an empty batch at every flush and before it is closed, and then only check
//   that what it writes to is still where the save is kept (cheaply: no write).
// - When it had to make its storage anew while the game ran (deleted, replaced or
//   damaged from outside), ask for the whole state (wholeStateWanted) instead of
//   applying a batch of changes to an empty store; the next batch it gets is then the
//   whole state, with clearAll set. It keeps no copy of the entries for that: the
//   game has them in memory.

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace centurion::rt {

enum class EntryType : std::uint8_t { None = 0, Int = 1, Float = 2, String = 3 };

// "int", "float", "string", or "none" for a deleted entry.
inline const char* EntryTypeName(EntryType type) {
  switch (type) {
    case EntryType::Int:
      return "int";
    case EntryType::Float:
      return "float";
    case EntryType::String:
      return "string";
    case EntryType::None:
      break;
  }
  return "none";
}

// A float's bits, to compare and hash floats exactly (what std::bit_cast gives; older
// libc++, as Emscripten's, lacks it).
inline std::uint32_t FloatBits(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

struct Entry {
  std::string key;
  EntryType type = EntryType::None;
  std::int32_t intValue = 0;
  float floatValue = 0.f;
  std::string stringValue;
};

struct StoreBatch {
  bool clearAll = false;
  std::vector<Entry> entries;  // distinct keys
};

// A whole stored state by key, and a batch applied to it as a commit applies it.
using EntryMap = std::map<std::string, Entry, std::less<>>;
void ApplyBatch(EntryMap& state, const StoreBatch& batch);

// Receives the backend's log lines; the store decides on which thread they reach the game.
using StoreLog = std::function<void(LogLevel, std::string)>;

struct LoadResult {
  std::vector<Entry> entries;
  // False when the backing file could not be read: the game runs on in memory and the
  // one error line about it has already been logged.
  bool available = true;
};

struct CommitResult {
  bool ok = true;
  std::string error;  // one line, logged by the store once per failure episode
  // A new kind of failure within an episode: its line is logged all the same.
  bool newFailure = false;
  // Not written, and no failure either: the storage was made anew, so the next batch
  // must be the whole state (clearAll set). The batch's changes are kept for it.
  bool wholeStateWanted = false;
};

class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  virtual LoadResult Load(const StoreLog& log) = 0;
  // An empty batch (no entries, clearAll unset) is the check described above.
  virtual CommitResult Commit(const StoreBatch& batch, const StoreLog& log) = 0;
};

inline bool IsEmpty(const StoreBatch& batch) { return !batch.clearAll && batch.entries.empty(); }

// 64-bit FNV-1a over entries added in key order (entries of type None are skipped; every
// NaN hashes alike). The same state gives the same digest in memory and reopened from disk.
class EntryDigest {
 public:
  void Add(const Entry& entry);
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

std::uint64_t DigestOf(const std::vector<Entry>& sortedEntries);
// The same for entries in any order (a backend's Load).
std::uint64_t DigestOfUnsorted(std::vector<Entry> entries);

}  // namespace centurion::rt
