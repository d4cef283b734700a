#pragma once
// Helpers of the preference store tests: a scratch directory, a log sink that remembers
// the thread each line arrived on, and a backend that records batches and fails on demand.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/store/PrefStore.h"
#include "runtime/store/StoreBackend.h"

namespace centurion::rt::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "store-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline unsigned ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0xFFFFu;
}

struct LogLine {
  LogLevel level;
  std::string text;
  std::thread::id thread;
};

class LogCapture {
 public:
  StoreLog Sink() {
    return [this](LogLevel level, std::string text) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::move(text), std::this_thread::get_id()});
    };
  }
  std::vector<LogLine> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const LogLine& line : Lines()) {
      if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
  }
  // Every line so far arrived on the calling thread.
  bool AllOnThisThread() const {
    for (const LogLine& line : Lines()) {
      if (line.thread != std::this_thread::get_id()) return false;
    }
    return true;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

// Shared state survives the backend, which the store owns.
struct Recording {
  std::mutex mutex;
  std::vector<StoreBatch> committed;
  std::atomic<bool> fail{false};
  std::atomic<int> attempts{0};

  std::vector<StoreBatch> Committed() {
    std::lock_guard lock(mutex);
    return committed;
  }
};

class RecordingBackend final : public StoreBackend {
 public:
  explicit RecordingBackend(Recording& recording) : recording_(recording) {}
  LoadResult Load(const StoreLog&) override { return {}; }
  CommitResult Commit(const StoreBatch& batch, const StoreLog&) override {
    // A flush's check of the file: nothing to record, and it fails while writes do.
    if (IsEmpty(batch)) return recording_.fail ? CommitResult{false, "disk on fire"} : CommitResult{};
    ++recording_.attempts;
    if (recording_.fail) return {false, "disk on fire"};
    std::lock_guard lock(recording_.mutex);
    recording_.committed.push_back(batch);
    return {};
  }

 private:
  Recording& recording_;
};

}  // namespace centurion::rt::testing
