#pragma once
// A seeded, repeatable play session against the preference store on the fault VFS: a few
// runs of the game (store opened, frames of purchases, earnings, settings, large values,
// deletes and the odd DeleteAll, store closed). Each commit group is one or more frames
// followed by a flush, and the writer never commits on its own, so the same seed makes
// the same I/O calls in the same order; a crash armed at sync n therefore lands at the
// same place every time.
//
// Run() records the digest of every end-of-frame state and of every durable commit (the
// store's commit hook), which is what a recovered file is judged against.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "runtime/store/PrefStore.h"
#include "runtime/store/SqliteBackend.h"
#include "tests/reliability/FaultVfs.h"

namespace centurion::rt::testing {

struct WorkloadOutcome {
  bool crashed = false;
  // End-of-frame states in order; [0] is the state the first run found.
  std::vector<std::uint64_t> frames;
  // Index into frames of the newest state whose commit had finished before the crash.
  std::size_t durable = 0;
  std::int64_t syncs = 0;
  std::vector<std::string> problems;  // broken expectations before the crash
};

class StoreWorkload {
 public:
  explicit StoreWorkload(std::uint64_t seed, int runs = 3, int commitsPerRun = 6)
      : seed_(seed), runs_(runs), commitsPerRun_(commitsPerRun) {}

  WorkloadOutcome Run(const std::string& path) const {
    FaultVfs& vfs = FaultVfs::Instance();
    std::mt19937_64 random(seed_);
    WorkloadOutcome out;
    out.frames.push_back(DigestOf({}));
    auto committedDigest = std::make_shared<std::atomic<std::uint64_t>>(DigestOf({}));
    auto note = [&](std::string text) { out.problems.push_back(std::move(text)); };

    for (int run = 0; run < runs_ && !out.crashed; ++run) {
      PrefStoreOptions options;
      options.minCommitInterval = std::chrono::hours(24 * 365 * 50);  // only flushes commit
      options.onCommitted = [committedDigest](std::uint64_t digest) { *committedDigest = digest; };
      auto store = std::make_unique<PrefStore>(std::make_unique<SqliteBackend>(path, false, FaultVfs::kName),
                                               nullptr, std::move(options));
      if (vfs.Crashed()) {
        out.crashed = true;
        break;
      }
      if (store->Digest() != out.frames[out.durable])
        note("run " + std::to_string(run) + " loaded another state");
      for (int commit = 0; commit < commitsPerRun_; ++commit) {
        const int frames = 1 + static_cast<int>(random() % 3);
        for (int frame = 0; frame < frames; ++frame) {
          PlayFrame(*store, random);
          store->CommitPoint();
          out.frames.push_back(store->Digest());
        }
        const bool durable = store->Flush();
        if (vfs.Crashed()) {
          out.crashed = true;
          break;
        }
        if (!durable) note("a flush failed without a fault");
        out.durable = out.frames.size() - 1;
        if (committedDigest->load() != out.frames.back()) note("the commit hook reported another state");
      }
      store.reset();  // the game quits: the connection closes and checkpoints
      if (vfs.Crashed()) out.crashed = true;
    }
    out.syncs = vfs.Syncs();
    return out;
  }

 private:
  static void PlayFrame(PrefStore& store, std::mt19937_64& random) {
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
      const std::int32_t money = store.GetInt("playerMoney");
      switch (random() % 10) {
        case 0:
        case 1:
        case 2: {  // a purchase: money and the sold flag in one frame
          const int gun = 1 + static_cast<int>(random() % 5);
          store.SetInt("playerMoney", money - 50 * gun);
          store.SetInt("IsGunSold" + std::to_string(gun), 1);
          break;
        }
        case 3:
        case 4:
          store.SetInt("playerMoney", money + 100 + static_cast<std::int32_t>(random() % 900));
          store.SetInt("playerExperience", store.GetInt("playerExperience") + 7);
          break;
        case 5:
        case 6: {  // values large enough to split pages and grow the file
          const std::size_t size = 100 + random() % 3000;
          store.SetString("blob" + std::to_string(random() % 12),
                          std::string(size, static_cast<char>('a' + random() % 26)));
          break;
        }
        case 7:
          store.SetFloat("SensitivityValue", static_cast<float>(random() % 1000) / 100.f);
          break;
        case 8:
          store.DeleteKey("blob" + std::to_string(random() % 12));
          break;
        default:
          if (random() % 15 == 0) {
            store.DeleteAll();
          } else {
            store.SetString("playerName", "player-" + std::to_string(random() % 100000));
          }
          break;
      }
    }
  }

  std::uint64_t seed_;
  int runs_;
  int commitsPerRun_;
};

}  // namespace centurion::rt::testing
