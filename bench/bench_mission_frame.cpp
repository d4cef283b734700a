// One whole frame of a running mission: the HUD, 20 live enemies and the per-frame
// save, with the share of the controller's texts and of the save, and the heap
// allocations made by the frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "apps/common/GameRegistry.h"
#include "game/mission/LevelManager.h"
#include "game/state/SavedVariables.h"
#include "runtime/Runtime.h"
#include "runtime/fps/FpsControl.h"
#include "runtime/store/MemoryBackend.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// A counting allocator; GCC cannot tell that malloc and free pair up here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace centurion {
namespace {

// A mission with 20 enemies spawned, a few seconds in.
struct RunningMission {
  RunningMission() {
    runtime = std::make_unique<rt::Runtime>(rt::WorldOptions{}, FullGameRegistry(),
                                            std::make_unique<rt::MemoryBackend>());
    std::string error;
    if (!runtime->world().LoadSceneNow("Mission 15", &error)) std::abort();
    rt::FpsControl control(runtime->fps());
    control.SetAiEnabled(false);  // 20 enemies exactly; none is added or removed while measured
    for (int i = 0; i < 20; ++i)
      if (!control.Spawn(&error)) std::abort();
    for (int i = 0; i < 180; ++i) runtime->world().RunFrame();
    manager = runtime->world().ComponentsOfClass("LevelManager").front();
    manager->gameObject();  // exists
  }
  std::unique_ptr<rt::Runtime> runtime;
  Component* manager = nullptr;
};

void BM_MissionFrame(benchmark::State& state) {
  RunningMission mission;
  rt::World& world = mission.runtime->world();
  const long before = gAllocations.load();
  long frames = 0;
  for (auto _ : state) {
    world.RunFrame();
    ++frames;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_MissionFrame);

// The controller's frame tick alone: its texts plus the save.
void BM_LevelManagerTick(benchmark::State& state) {
  RunningMission mission;
  const long before = gAllocations.load();
  long ticks = 0;
  for (auto _ : state) {
    mission.manager->Update();
    ++ticks;
  }
  state.counters["allocs/tick"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(ticks));
}
BENCHMARK(BM_LevelManagerTick);

// The save of the player variables alone (unchanged values, as on most frames).
void BM_SaveVariables(benchmark::State& state) {
  RunningMission mission;
  for (auto _ : state) SavedVariables::SaveVariables();
}
BENCHMARK(BM_SaveVariables);

}  // namespace
}  // namespace centurion

BENCHMARK_MAIN();
