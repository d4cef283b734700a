/*
 * Gathers submitted batches and hands them to the backend merged into one. CommitQueued takes the
 * queue and the kept batch under mutex_, lets the lock go while it merges and commits, then takes
 * it again for Settle to record the outcome. submitted_ and attemptedSeq_ number the work, which
 * is how Flush knows that its attempt is over. backend_ and committed_ are used without the lock,
 * by the committing side alone.
 */
#include "runtime/store/StoreWriter.h"

#include <algorithm>

namespace centurion::rt {

StoreWriter::StoreWriter(std::unique_ptr<StoreBackend> backend, StoreWriterOptions options,
                         std::vector<Entry> committed, bool failing)
    : backend_(std::move(backend)), options_(std::move(options)), failing_(failing) {
  if (Tracking()) {
    for (Entry& entry : committed) {
      std::string key = entry.key;
      committed_.insert_or_assign(std::move(key), std::move(entry));
    }
  }
  // Takes mutex_ itself, so the backend may only log while the lock is free, as it is during
  // Commit.
  queueLog_ = [this](LogLevel level, std::string text) {
    std::lock_guard lock(mutex_);
    QueueMessage(level, std::move(text));
  };
  // Started last, since Run uses everything set up above.
  if (!options_.onCallersThread) thread_ = std::thread([this] { Run(); });
}

StoreWriter::~StoreWriter() {
  if (options_.onCallersThread) {
    Flush();
    return;
  }
  {
    // stop_ changes under the lock so that the writer cannot miss it between testing its condition
    // and falling asleep.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void StoreWriter::Pump() {
  if (!options_.onCallersThread) return;
  std::unique_lock lock(mutex_);
  if (HasWork() && Clock::now() >= Due()) CommitQueued(lock);
}

void StoreWriter::Submit(StoreBatch&& batch) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    // A writer that is committing or gathering frames takes the queue when it is done.
    wake = waitingForWork_ && queue_.empty();
    // With the request withdrawn, the kept batch counts as work again; it is merged before this
    // one, whose clearAll then drops it.
    if (batch.clearAll) wholeStateWanted_.store(false, std::memory_order_release);
    queue_.push_back(std::move(batch));
    ++submitted_;
  }
  if (wake) wake_.notify_one();
}

bool StoreWriter::Flush() {
  std::unique_lock lock(mutex_);
  if (options_.onCallersThread) {
    CommitQueued(lock);  // with nothing pending, the check of an empty batch
    return !failing_ && !WholeStateWanted();
  }
  // At least one attempt from now on: with nothing pending, the check of an empty batch.
  const std::uint64_t target = ++submitted_;
  flushTarget_ = std::max(flushTarget_, target);
  wake_.notify_one();
  attempted_.wait(lock, [&] { return attemptedSeq_ >= target; });
  return !failing_ && !WholeStateWanted();
}

std::vector<std::pair<LogLevel, std::string>> StoreWriter::TakeMessages() {
  std::lock_guard lock(mutex_);
  // Cleared under the lock that guards the list, so a message queued afterwards raises the flag
  // again.
  hasMessages_.store(false, std::memory_order_release);
  return std::exchange(messages_, {});
}

void StoreWriter::QueueMessage(LogLevel level, std::string text) {
  messages_.emplace_back(level, std::move(text));
  hasMessages_.store(true, std::memory_order_release);
}

void StoreWriter::MergeInto(Pending& into, StoreBatch&& batch) {
  if (batch.clearAll) {
    into.clearAll = true;
    into.entries.clear();
  }
  for (Entry& entry : batch.entries) {
    std::string key = entry.key;
    into.entries.insert_or_assign(std::move(key), std::move(entry));
  }
}

StoreBatch StoreWriter::Merged(Pending&& pending, std::deque<StoreBatch>&& queued) {
  // The kept batch is older than the queue, so it goes first: a kept a=1 and a queued a=2 commit
  // a=2.
  for (StoreBatch& frame : queued) MergeInto(pending, std::move(frame));
  queued = {};
  StoreBatch batch;
  batch.clearAll = pending.clearAll;
  batch.entries.reserve(pending.entries.size());
  for (auto& [key, entry] : pending.entries) batch.entries.push_back(std::move(entry));
  return batch;
}

std::uint64_t StoreWriter::DigestOfState(const EntryMap& state) {
  EntryDigest digest;
  for (const auto& [key, entry] : state) digest.Add(entry);
  return digest.Value();
}

void StoreWriter::Publish(const StoreBatch& batch) {
  ApplyBatch(committed_, batch);
  if (options_.onCommitted) options_.onCommitted(DigestOfState(committed_));
}

void StoreWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // True only during this first wait; in the timed wait below, a new frame needs no wake-up.
    waitingForWork_ = true;
    wake_.wait(lock, [&] { return stop_ || HasWork() || flushTarget_ > attemptedSeq_; });
    waitingForWork_ = false;
    if (HasWork()) {
      // Coalesce: frames that arrive while we wait merge into this commit.
      wake_.wait_until(lock, Due(), [&] { return stop_ || flushTarget_ > attemptedSeq_; });
    } else if (stop_ && flushTarget_ <= attemptedSeq_) {
      break;
    }
    CommitQueued(lock);
    // Looks only at the queue: a batch that fails during shutdown is not retried, or a lasting
    // fault would keep the destructor waiting.
    if (stop_ && queue_.empty()) break;
  }
}

// Everything is taken under the lock in O(1); merging and committing happen outside it,
// so the game thread's Submit never waits for more than a swap.
void StoreWriter::CommitQueued(std::unique_lock<std::mutex>& lock) {
  Pending pending = std::exchange(carried_, {});
  std::deque<StoreBatch> queued = std::exchange(queue_, {});
  // Read under the same lock as the swap, so batches submitted during the commit get higher
  // numbers.
  const std::uint64_t seq = submitted_;
  lock.unlock();

  StoreBatch batch = Merged(std::move(pending), std::move(queued));
  const bool writes = !IsEmpty(batch);
  if (writes && options_.onCommitting) {
    // Worked out on a copy, because the commit may still fail.
    auto next = committed_;
    ApplyBatch(next, batch);
    options_.onCommitting(DigestOfState(next));
  }
  CommitResult result = backend_->Commit(batch, queueLog_);
  if (result.ok && writes && Tracking()) Publish(batch);

  lock.lock();
  // A mere check does not push back the next due time.
  if (writes) lastAttempt_ = Clock::now();
  Settle(std::move(result), std::move(batch));
  // Set after Settle, so a waiting Flush reads the outcome of its own attempt or a later one.
  attemptedSeq_ = seq;
  attempted_.notify_all();
}

void StoreWriter::Settle(CommitResult&& result, StoreBatch&& batch) {
  if (result.ok) {
    failing_ = false;
    return;
  }
  if (result.wholeStateWanted) {
    // Unless the whole state is already on its way (a clearAll batch in the queue).
    const bool coming =
        std::any_of(queue_.begin(), queue_.end(), [](const StoreBatch& b) { return b.clearAll; });
    // Asking again here would hold back the retry although the answer is already queued.
    if (!coming) wholeStateWanted_.store(true, std::memory_order_release);
    MergeInto(carried_, std::move(batch));
    return;
  }
  // Three failures in a row log one line, unless the backend marks a later one as new.
  if (!failing_ || result.newFailure) QueueMessage(LogLevel::Error, std::move(result.error));
  failing_ = true;
  MergeInto(carried_, std::move(batch));
}

}  // namespace centurion::rt
