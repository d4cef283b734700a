// Spawning many enemies of one template into a running mission: N spawns through
// the driver's spawn (the first spawner of the active group) and N copies made
// straight from the template, for N = 100, 1000 and 10,000. Linear spawning shows
// as a time per spawn that stays the same as N grows.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "apps/common/GameRegistry.h"
#include "runtime/Runtime.h"
#include "runtime/fps/FpsControl.h"
#include "runtime/store/MemoryBackend.h"

namespace centurion {
namespace {

std::unique_ptr<rt::Runtime> Mission() {
  auto runtime = std::make_unique<rt::Runtime>(rt::WorldOptions{}, FullGameRegistry(),
                                               std::make_unique<rt::MemoryBackend>());
  std::string error;
  if (!runtime->world().LoadSceneNow("Mission 15", &error)) std::abort();
  rt::FpsControl(runtime->fps()).SetAiEnabled(false);  // no enemy is added or removed but ours
  runtime->world().RunFrame();
  return runtime;
}

template <class SpawnOne>
void MeasureSpawns(benchmark::State& state, SpawnOne spawnOne) {
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto runtime = Mission();
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) spawnOne(*runtime);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
  }
  state.counters["per spawn"] =
      benchmark::Counter(static_cast<double>(count),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SpawnCommand(benchmark::State& state) {
  MeasureSpawns(state, [](rt::Runtime& runtime) {
    std::string error;
    if (!rt::FpsControl(runtime.fps()).Spawn(&error)) std::abort();
  });
}
BENCHMARK(BM_SpawnCommand)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplate(benchmark::State& state) {
  MeasureSpawns(state, [](rt::Runtime& runtime) {
    static const char* kTemplate = "Enemy Soldier";
    const ObjectTemplate* source = runtime.world().LoadTemplate(kTemplate);
    if (!source || !runtime.world().Instantiate(*source, Vec3{}, Quat::Identity())) std::abort();
  });
}
BENCHMARK(BM_InstantiateTemplate)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace centurion

BENCHMARK_MAIN();
