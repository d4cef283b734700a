// Simulated crashes: a seeded play session runs on the fault VFS and "crashes" at every
// one of its sync points in turn; the files are then left as the disk could hold them
// (unsynced writes kept, dropped or garbage) and reopened with the real VFS. Each
// recovered store must pass SQLite's integrity check and hold one whole end-of-frame
// state, at least as new as the last commit that had finished before the crash.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "tests/reliability/FaultVfs.h"
#include "tests/reliability/ReliabilitySupport.h"
#include "tests/reliability/StoreWorkload.h"

namespace centurion::rt::testing {
namespace {

constexpr int kSeedsPerShard = 8;
constexpr int kRandomPatterns = 4;

struct CrashFigures {
  long crashPoints = 0;
  long recoveredInFlight = 0;  // the commit under way at the crash had become durable
  long pendingWrites = 0;
};

class SimulatedCrash : public ::testing::TestWithParam<int> {};

TEST_P(SimulatedCrash, EveryRecoveredStoreIsAWholeFrameNoOlderThanTheLastFinishedCommit) {
  ScratchDir dir;
  const std::string path = dir / "prefs.db";
  FaultVfs& vfs = FaultVfs::Instance();
  CrashFigures figures;

  for (int n = 0; n < kSeedsPerShard; ++n) {
    const std::uint64_t seed = static_cast<std::uint64_t>(GetParam()) * 1000 + static_cast<std::uint64_t>(n);
    SCOPED_TRACE("workload seed " + std::to_string(seed));
    const StoreWorkload workload(seed);

    dir.Clear();
    vfs.Reset();
    const WorkloadOutcome full = workload.Run(path);
    ASSERT_FALSE(full.crashed);
    ASSERT_TRUE(full.problems.empty()) << full.problems.front();
    ASSERT_GT(full.syncs, 10);
    // Without a crash the file holds the last state.
    ASSERT_EQ(Recover(path).digest, full.frames.back());

    for (std::int64_t crashAt = 1; crashAt <= full.syncs; ++crashAt) {
      SCOPED_TRACE("crash at sync " + std::to_string(crashAt));
      dir.Clear();
      vfs.Reset();
      vfs.ArmCrashAtSync(crashAt);
      const WorkloadOutcome run = workload.Run(path);
      ASSERT_TRUE(run.crashed);
      ASSERT_TRUE(run.problems.empty()) << run.problems.front();
      // The same seed made the same frames up to the crash.
      ASSERT_TRUE(std::equal(run.frames.begin(), run.frames.end(), full.frames.begin()));
      const CrashImage image = vfs.TakeCrashImage();
      figures.pendingWrites += static_cast<long>(image.PendingWrites());

      std::mt19937_64 random(seed * 7919 + static_cast<std::uint64_t>(crashAt));
      for (int p = 0; p < 2 + kRandomPatterns; ++p) {
        const CrashPattern pattern = p == 0   ? CrashPattern::KeepAll
                                     : p == 1 ? CrashPattern::DropAll
                                              : CrashPattern::Random;
        SCOPED_TRACE("pattern " + std::to_string(p));
        image.Restore(pattern, random);
        const Recovered recovered = Recover(path);
        ++figures.crashPoints;
        ASSERT_EQ(recovered.integrity, "ok");
        ASSERT_TRUE(recovered.available);
        // A whole end-of-frame state, no older than the last finished commit.
        const auto found = std::find(run.frames.begin() + static_cast<std::ptrdiff_t>(run.durable),
                                     run.frames.end(), recovered.digest);
        ASSERT_TRUE(found != run.frames.end())
            << "recovered " << Hex(recovered.digest) << ", last durable " << Hex(run.frames[run.durable]);
        if (found != run.frames.begin() + static_cast<std::ptrdiff_t>(run.durable) &&
            recovered.digest != run.frames[run.durable]) {
          ++figures.recoveredInFlight;
        }
      }
    }
  }
  std::printf(
      "[ figures  ] simulated crash points: %ld, recovered with the in-flight commit: %ld, "
      "unsynced writes at the crashes: %ld\n",
      figures.crashPoints, figures.recoveredInFlight, figures.pendingWrites);
  RecordProperty("crash_points", static_cast<int>(figures.crashPoints));
}

INSTANTIATE_TEST_SUITE_P(Shards, SimulatedCrash, ::testing::Range(1, 9));

}  // namespace
}  // namespace centurion::rt::testing
