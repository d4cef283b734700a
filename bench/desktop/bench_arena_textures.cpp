// An arena's generated pictures (floor, wall and crate at full size), which a
// mission's first frame waits for: one by one on one thread, and made together
// with their rows shared out over threads.

#include <benchmark/benchmark.h>

#include <vector>

#include "desktop/ArenaTheme.h"
#include "desktop/ProceduralTextures.h"

namespace centurion::desktop {
namespace {

std::vector<TextureRequest> ArenaRequests(std::size_t group) {
  const ArenaTheme& theme = ArenaThemes::ForGroup(group);
  const auto seed = static_cast<std::uint32_t>(group) * 7919u + 13u;
  return {{theme.floorPattern, theme.floorColor, seed},
          {theme.wallPattern, theme.wallColor, seed + 1u},
          {theme.cratePattern, theme.crateColor, seed + 2u}};
}

void BM_ArenaPicturesOneByOne(benchmark::State& state) {
  const std::vector<TextureRequest> requests = ArenaRequests(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state)
    for (const TextureRequest& r : requests)
      benchmark::DoNotOptimize(ProceduralTextures::Make(r.pattern, r.color, r.seed, r.size));
}
BENCHMARK(BM_ArenaPicturesOneByOne)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ArenaPicturesTogether(benchmark::State& state) {
  const std::vector<TextureRequest> requests = ArenaRequests(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ProceduralTextures::MakeAll(requests));
}
BENCHMARK(BM_ArenaPicturesTogether)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace centurion::desktop

BENCHMARK_MAIN();
