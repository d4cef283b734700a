/*
 * Worker threads take run numbers from a shared counter; each run builds its own runtime and
 * store, plays one campaign and writes its result into the slot of its number. Progress from all
 * threads passes through one lock that guards the shared counts and the callback. An exception
 * inside a run becomes that run's failure text, so the worker carries on with the next number.
 */
#include "apps/sim/CampaignRunner.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "apps/common/GameRegistry.h"
#include "game/RegisterGame.h"
#include "runtime/Runtime.h"
#include "runtime/store/MemoryBackend.h"

namespace centurion::sim {
namespace {

// The run's runtime lives on this thread only; a failure of any kind becomes the
// run's failure, so one bad run never takes the others down.
CampaignResult PlayRun(const RunPlan& plan, int run, const ProgressFn& afterMission) {
  CampaignResult result;
  try {
    // A worker may play several runs in turn, so what the last run left in the thread's statics
    // has to go before this one builds its runtime.
    ResetGameStatics();
    CampaignOptions options = plan.campaign;
    options.seed = plan.campaign.seed + static_cast<std::uint64_t>(run);
    rt::WorldOptions world = plan.world;
    world.seed = options.seed;
    std::unique_ptr<rt::StoreBackend> store = plan.makeStore ? plan.makeStore() : nullptr;
    if (!store) store = std::make_unique<rt::MemoryBackend>();
    rt::Runtime runtime(world, FullGameRegistry(), std::move(store), plan.storeOptions);
    // Held to the end of the try block: declared after the runtime, it is destroyed first, so what
    // it connected lasts through the campaign and the flush.
    const rt::Hook prepared = plan.prepare ? plan.prepare(runtime) : rt::Hook{};
    result = PlayCampaign(runtime, options, afterMission);
    // A campaign whose save could not be kept did not do its work.
    if (!runtime.store().Flush() && result.failure.empty())
      result.failure = "the saved state could not be kept";
  } catch (const std::exception& e) {
    result.failure = std::string("the run stopped: ") + e.what();
  } catch (...) {
    result.failure = "the run stopped on an unknown error";
  }
  return result;
}

}  // namespace

int DefaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(std::min(cores, 1024u));
}

std::vector<CampaignResult> PlayCampaigns(const RunPlan& plan, const PlanProgressFn& progress) {
  const int runs = std::max(plan.runs, 0);
  const int missionsPerRun = plan.campaign.lastMission - plan.campaign.firstMission + 1;
  std::vector<CampaignResult> results(static_cast<std::size_t>(runs));
  std::atomic<int> nextRun{0};
  std::mutex progressLock;
  int runsDone = 0;
  int missionsDone = 0;
  const int missionsTotal = runs * missionsPerRun;
  auto report = [&](int missions, bool runEnded) {
    const std::lock_guard<std::mutex> hold(progressLock);
    missionsDone += missions;
    runsDone += runEnded;
    if (progress) progress(runsDone, missionsDone, missionsTotal);
  };

  auto work = [&] {
    for (int run = nextRun++; run < runs; run = nextRun++) {
      int reported = 0;
      // done counts up within the run while report adds to a total, so only the difference is
      // passed on: done 1, then 2, reports 1 each time.
      const ProgressFn afterMission = [&](const MissionRecord&, int done, int) {
        report(done - reported, false);
        reported = done;
      };
      results[static_cast<std::size_t>(run)] = PlayRun(plan, run, afterMission);
      // A run that stopped early still counts its whole share as done.
      report(missionsPerRun - reported, true);
    }
  };

  // The inner max keeps the upper bound at 1 when there are no runs, as clamp needs: 8 jobs become
  // 3 for 3 runs and 1 for none.
  const int jobs = std::clamp(plan.jobs, 1, std::max(runs, 1));
  if (jobs == 1) {
    work();
    return results;
  }
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(jobs));
  for (int j = 0; j < jobs; ++j) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();
  return results;
}

}  // namespace centurion::sim
