#pragma once
// The preference store's writer thread.
//
// The game thread submits one batch per frame that changed something and never waits
// for the disk: Submit only moves the batch into a queue under a short lock, and wakes
// the writer only when it waits for work and the queue was empty. The writer merges
// everything queued into the newest state per key (a DeleteAll drops what came before
// it) and commits that as one transaction, at most once per `minInterval` and once per
// `retryInterval` while commits fail. A failed batch is kept and merged with later ones,
// so after the fault clears the backend holds the newest state. Log lines are queued
// here and taken by the game thread; a failure episode gives one error line.
//
// A flush always reaches the backend: with nothing to write it hands it the empty batch,
// so that the backend checks its file. When the backend asks for the whole state, the
// batch's changes are kept and WholeStateWanted() tells the game thread, which submits
// the whole state (a batch with clearAll) at its next commit point or flush; until then
// nothing is retried and Flush reports the state not durable.
//
// Where a program has no threads (a browser page without shared memory), the writer's
// work runs on the game thread instead: Submit queues, Pump (at every commit point,
// the end of a frame) commits what is queued once its interval is over, and Flush
// commits at once. The rules are the same; only the thread differs.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/store/StoreBackend.h"

namespace centurion::rt {

struct StoreWriterOptions {
  std::chrono::milliseconds minInterval{100};
  std::chrono::milliseconds retryInterval{1000};
  // Called on the writer thread after each durable commit with the digest of the
  // committed state.
  std::function<void(std::uint64_t)> onCommitted;
  // Called on the writer thread just before each commit attempt with the digest the
  // file will hold if it succeeds (a crash test tells a commit in flight from a lost one).
  std::function<void(std::uint64_t)> onCommitting;
  // No writer thread: the commits run inside Pump and Flush, on the caller's thread.
  // The default where the platform has no threads.
  bool onCallersThread = !kHasThreads;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  static constexpr bool kHasThreads = false;
#else
  static constexpr bool kHasThreads = true;
#endif
};

class StoreWriter {
 public:
  // `committed` is what the backend held at load; `failing` starts a failure episode
  // whose error line the backend has already logged.
  StoreWriter(std::unique_ptr<StoreBackend> backend, StoreWriterOptions options, std::vector<Entry> committed,
              bool failing);
  ~StoreWriter();  // commits what is pending once more, then stops
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  void Submit(StoreBatch&& batch);
  // Without a writer thread: commits what is queued if its interval is over (else
  // nothing). With one it does nothing.
  void Pump();
  // Waits until everything submitted so far has been attempted (one attempt, no
  // rate limit; the check of an empty batch when nothing is pending). True when all of
  // it is durable.
  bool Flush();

  bool HasMessages() const noexcept { return hasMessages_.load(std::memory_order_acquire); }
  bool WholeStateWanted() const noexcept { return wholeStateWanted_.load(std::memory_order_acquire); }
  std::vector<std::pair<LogLevel, std::string>> TakeMessages();

 private:
  struct Pending {
    bool clearAll = false;
    EntryMap entries;
    bool Empty() const { return !clearAll && entries.empty(); }
  };

  using Clock = std::chrono::steady_clock;
  void Run();
  // Whether the kept batch is to be tried again now.
  bool RetryDue() const { return !carried_.Empty() && !WholeStateWanted(); }
  bool HasWork() const { return !queue_.empty() || RetryDue(); }
  Clock::time_point Due() const {
    return lastAttempt_ + (failing_ ? options_.retryInterval : options_.minInterval);
  }
  // Takes the queue and the kept batch, commits them (the lock is let go meanwhile)
  // and records the outcome.
  void CommitQueued(std::unique_lock<std::mutex>& lock);
  void Settle(CommitResult&& result, StoreBatch&& batch);
  static StoreBatch Merged(Pending&& pending, std::deque<StoreBatch>&& queued);
  static void MergeInto(Pending& into, StoreBatch&& batch);
  void QueueMessage(LogLevel level, std::string text);
  bool Tracking() const { return options_.onCommitted || options_.onCommitting; }
  static std::uint64_t DigestOfState(const EntryMap& state);
  void Publish(const StoreBatch& batch);

  std::unique_ptr<StoreBackend> backend_;
  StoreWriterOptions options_;
  EntryMap committed_;  // kept only for the digest hooks
  StoreLog queueLog_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable attempted_;
  std::deque<StoreBatch> queue_;  // a deque: growing it never moves what is queued
  Pending carried_;               // a failed batch waiting for its retry (writer side)
  std::uint64_t submitted_ = 0;
  std::uint64_t attemptedSeq_ = 0;
  std::uint64_t flushTarget_ = 0;
  bool failing_ = false;
  bool stop_ = false;
  bool waitingForWork_ = false;  // the writer sleeps until the queue holds something
  Clock::time_point lastAttempt_{};
  std::vector<std::pair<LogLevel, std::string>> messages_;
  std::atomic<bool> hasMessages_{false};
  std::atomic<bool> wholeStateWanted_{false};
  std::thread thread_;
};

}  // namespace centurion::rt
