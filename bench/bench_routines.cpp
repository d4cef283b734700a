// What waiting routines cost a mission frame: the kill popup shown, with N of its
// hide routines waiting (it starts one every frame while shown, each waiting its
// destroyTime, here made long so that none comes due while measured). Routines that are not due should cost
// nothing, so the time of a frame should not grow with N.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "apps/common/GameRegistry.h"
#include "game/mission/EnemyKilled_ScorePopup.h"
#include "runtime/Runtime.h"
#include "runtime/fps/FpsControl.h"
#include "runtime/store/MemoryBackend.h"

namespace centurion {
namespace {

constexpr const char* kPopup = "Canvas/HUD/EnemyKilled_PopUp";
constexpr int kFramesPerRound = 100;

void BM_FrameWithWaitingPopupRoutines(benchmark::State& state) {
  const auto waiting = static_cast<int>(state.range(0));
  rt::Runtime runtime(rt::WorldOptions{}, FullGameRegistry(), std::make_unique<rt::MemoryBackend>());
  std::string error;
  if (!runtime.world().LoadSceneNow("Mission 15", &error)) std::abort();
  rt::FpsControl(runtime.fps()).SetAiEnabled(false);
  rt::World& world = runtime.world();
  GameObject* popup = world.FindObject(kPopup);
  auto* cycle = popup ? popup->GetComponent<EnemyKilled_ScorePopup>() : nullptr;
  if (!cycle) std::abort();
  cycle->destroyTime = 60.f;  // no hide routine comes due while measured
  for (int i = 0; i < 60; ++i) world.RunFrame();
  for (auto _ : state) {
    // Shows the popup afresh and lets it gather its waiting routines, untimed.
    popup->SetActive(false);
    popup->SetActive(true);
    for (int i = 0; i < waiting; ++i) world.RunFrame();
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerRound; ++i) world.RunFrame();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
  }
  state.counters["per frame"] = benchmark::Counter(
      kFramesPerRound, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// With its usual 5 s the popup gathers up to 300 routines before it hides.
BENCHMARK(BM_FrameWithWaitingPopupRoutines)->Arg(1)->Arg(100)->Arg(300)->Arg(1000)->UseManualTime();

}  // namespace
}  // namespace centurion

BENCHMARK_MAIN();
