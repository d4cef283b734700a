#pragma once
// Plays several campaigns side by side, one per worker thread at a time. Every
// campaign has a runtime, a store and game state of its own (the game's statics
// and services are per thread), and run i always plays seed + i, so the results
// are the same, in the same order, for any number of threads.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "apps/sim/Campaign.h"
#include "runtime/Runtime.h"
#include "runtime/World.h"
#include "runtime/store/PrefStore.h"
#include "runtime/store/StoreBackend.h"

namespace centurion::sim {

struct RunPlan {
  CampaignOptions campaign;  // run i plays campaign.seed + i
  rt::WorldOptions world;    // the data folder and the frame step; the seed is the run's
  rt::PrefStoreOptions storeOptions;
  int runs = 1;
  int jobs = 1;  // threads; never more than runs
  // The store of one run (called on the run's thread); nullptr: an empty in-memory store.
  std::function<std::unique_ptr<rt::StoreBackend>()> makeStore;
  // Called with each run's runtime before its campaign starts (on the run's thread);
  // what it connects stays connected for the run.
  std::function<rt::Hook(rt::Runtime&)> prepare;
};

// Called after every mission of any run, from the thread that played it, never
// from two threads at once. missionsDone and missionsTotal count over all runs.
using PlanProgressFn = std::function<void(int runsDone, int missionsDone, int missionsTotal)>;

// The results in run order.
std::vector<CampaignResult> PlayCampaigns(const RunPlan& plan, const PlanProgressFn& progress);

// The default number of threads: the machine's cores (1 when unknown).
int DefaultJobs();

}  // namespace centurion::sim
