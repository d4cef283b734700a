#pragma once
// The platform's preference store: an in-memory table that game code reads and writes,
// written to a backend (SQLite file or nothing) by a writer thread.
//
// Who calls what, and when:
// - Game code (game thread only) calls the PreferenceStore operations. They touch
//   memory only: no lock, no system call, and a write through a slot of an equal value
//   of the same type (floats compared bit for bit) is a compare that marks nothing.
//   Slots stay valid for the life of the store, also across DeleteAll.
// - The runtime calls CommitPoint() at the end of every frame. If anything changed
//   since the last commit point, the changed entries go to the writer thread as one
//   batch; the writer commits the newest state as one transaction, at most every
//   100 ms, so one frame's changes land together or not at all. An idle frame costs a
//   few loads and writes nothing. CommitPoint never waits for the disk.
// - The runtime calls Flush() on scene change, quit, end of input and exit; it waits
//   until everything so far is durable (one attempt), and the backend checks its file
//   even when nothing changed. The destructor flushes too.
// - Should the backend have to make its file anew, it asks for the whole state: the
//   next commit point (or the flush under way) hands it every entry in memory.
// - Log lines (errors of the file, once per failure episode) reach the sink only on the
//   game thread, from the constructor, CommitPoint() and Flush().

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "runtime/store/StoreBackend.h"

namespace centurion::rt {

class StoreWriter;

struct PrefStoreOptions {
  std::chrono::milliseconds minCommitInterval{100};
  // Invoked on the writer thread after each durable commit with DigestOf(committed state).
  std::function<void(std::uint64_t)> onCommitted;
  // Invoked on the writer thread before each commit attempt with the digest the file
  // holds if it succeeds.
  std::function<void(std::uint64_t)> onCommitting;
  // Also receives every log line of the store, on the game thread (a program prints
  // them on standard error).
  StoreLog echo;
  // The writer's commits run on the game thread, inside CommitPoint (at most every
  // minCommitInterval) and Flush, instead of on a thread of their own. Always so where
  // the platform has no threads (the browser).
  bool commitOnGameThread = false;
};

class PrefStore final : public PreferenceStore {
 public:
  // Loads the backend's entries (a damaged or unreadable file is logged through `sink`).
  PrefStore(std::unique_ptr<StoreBackend> backend, StoreLog sink, PrefStoreOptions options = {});
  ~PrefStore() override;
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0.f) const override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  Slot Resolve(std::string_view key) override;
  std::int32_t GetInt(Slot slot, std::int32_t fallback = 0) const override;
  float GetFloat(Slot slot, float fallback = 0.f) const override;
  std::string GetString(Slot slot, std::string_view fallback = {}) const override;
  void SetInt(Slot slot, std::int32_t value) override;
  void SetFloat(Slot slot, float value) override;
  void SetString(Slot slot, std::string_view value) override;
  std::uint64_t changeCount() const override { return changes_; }

  void CommitPoint();
  // True when everything handed over so far is durable.
  bool Flush();
  // Flushes, then ends saving for a program about to exit: the writer stops and the
  // backend closes. The entries stay readable (and writable) in memory, and are left
  // for the process's end to drop rather than freed one by one. True when durable.
  bool Close();
  // Ends saving when the program is asked to stop: waits until what the commit points
  // handed over is durable and closes the backend. Changes made since the last commit
  // point are dropped, so the file holds the state of the last whole frame; later
  // changes stay in memory. True when that state is durable. (Should the backend ask
  // for the whole state at that moment, it gets the state in memory.)
  bool CloseAtLastCommitPoint();

  // For tools: the entries in key order, and one entry.
  std::vector<Entry> Entries() const;
  std::optional<Entry> Find(std::string_view key) const;
  // DigestOf(Entries()): what the commit hook reports once this state is durable.
  std::uint64_t Digest() const;

 private:
  struct Cell {
    EntryType type = EntryType::None;
    bool dirty = false;
    std::int32_t intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
  };
  struct KeyHash {
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };

  // Takes the loaded entries as cells; their texts are moved unless `keepEntries`.
  void Adopt(std::vector<Entry>& entries, bool keepEntries);
  const Cell* CellOf(std::string_view key) const;
  void MarkDirty(Slot slot);
  void DeliverMessages();
  void DropChanges();
  void SubmitChanges();
  void SubmitWholeState();
  // One attempt, and a second one with the whole state when the backend asks for it.
  bool FlushWriter();
  Entry ToEntry(Slot slot) const;

  std::vector<Cell> cells_;
  // Each key once, by slot; a deque never moves them, so the index can point into it.
  std::deque<std::string> keys_;
  std::unordered_map<std::string_view, Slot, KeyHash> slots_;
  std::vector<Slot> dirty_;  // capacity kept >= cells_.size(), so marking never allocates
  bool clearAll_ = false;
  std::uint64_t changes_ = 0;
  StoreLog sink_;
  std::unique_ptr<StoreWriter> writer_;  // null once closed
  bool closedDurable_ = false;
};

}  // namespace centurion::rt
