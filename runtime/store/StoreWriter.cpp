#include "runtime/store/StoreWriter.h"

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
  queueLog_ = [this](LogLevel level, std::string text) {
    std::lock_guard lock(mutex_);
    QueueMessage(level, std::move(text));
  };
  if (!options_.onCallersThread) thread_ = std::thread([this] { Run(); });
}

StoreWriter::~StoreWriter() {
  if (options_.onCallersThread) {
    Flush();
    return;
  }
  {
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
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(batch));
    ++submitted_;
  }
  wake_.notify_one();
}

bool StoreWriter::Flush() {
  std::unique_lock lock(mutex_);
  if (options_.onCallersThread) {
    if (HasWork()) CommitQueued(lock);
    return !failing_;
  }
  if (queue_.empty() && attemptedSeq_ == submitted_) {
    if (carried_.Empty()) return !failing_;
    ++submitted_;  // nothing new, but the failed batch deserves one more attempt now
  }
  const std::uint64_t target = submitted_;
  if (flushTarget_ < target) flushTarget_ = target;
  wake_.notify_one();
  attempted_.wait(lock, [&] { return attemptedSeq_ >= target; });
  return !failing_;
}

std::vector<std::pair<LogLevel, std::string>> StoreWriter::TakeMessages() {
  std::lock_guard lock(mutex_);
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
    wake_.wait(lock, [&] { return stop_ || HasWork() || flushTarget_ > attemptedSeq_; });
    if (!HasWork()) {
      attemptedSeq_ = submitted_;
      attempted_.notify_all();
      if (stop_) break;
      continue;
    }
    // Coalesce: frames that arrive while we wait merge into this commit.
    wake_.wait_until(lock, Due(), [&] { return stop_ || flushTarget_ > attemptedSeq_; });
    CommitQueued(lock);
    if (stop_ && queue_.empty()) break;
  }
}

void StoreWriter::CommitQueued(std::unique_lock<std::mutex>& lock) {
  // Take everything under the lock in O(1); merging happens outside it, so the game
  // thread's Submit never waits for more than a vector swap.
  Pending pending = std::exchange(carried_, {});
  std::deque<StoreBatch> queued = std::exchange(queue_, {});
  const std::uint64_t seq = submitted_;
  lock.unlock();

  for (StoreBatch& frame : queued) MergeInto(pending, std::move(frame));
  queued = {};
  StoreBatch batch;
  batch.clearAll = pending.clearAll;
  batch.entries.reserve(pending.entries.size());
  for (auto& [key, entry] : pending.entries) batch.entries.push_back(std::move(entry));
  pending = {};

  if (options_.onCommitting) {
    auto next = committed_;
    ApplyBatch(next, batch);
    options_.onCommitting(DigestOfState(next));
  }
  CommitResult result = backend_->Commit(batch, queueLog_);
  if (result.ok && Tracking()) Publish(batch);
  lock.lock();

  lastAttempt_ = Clock::now();
  if (result.ok) {
    failing_ = false;
  } else {
    if (!failing_ || result.newFailure) QueueMessage(LogLevel::Error, std::move(result.error));
    failing_ = true;
    MergeInto(carried_, std::move(batch));
  }
  attemptedSeq_ = seq;
  attempted_.notify_all();
}

}  // namespace centurion::rt
