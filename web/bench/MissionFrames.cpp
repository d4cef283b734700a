// The game's logic per frame, timed the same way natively and in WebAssembly (Node.js
// runs the web build's copy): the running mission of bench/bench_mission_frame.cpp,
// 20 live enemies with the AI off, and the world's whole frame without drawing. Prints
// the median over batches of the time per frame, in microseconds.
//
//   bench_mission_frames [BATCHES [FRAMES_PER_BATCH]]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "apps/common/GameRegistry.h"
#include "runtime/Runtime.h"
#include "runtime/fps/FpsControl.h"
#include "runtime/store/MemoryBackend.h"

int main(int argc, char** argv) {
  using namespace centurion;
  const int batches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 500;
  rt::Runtime runtime(rt::WorldOptions{}, FullGameRegistry(), std::make_unique<rt::MemoryBackend>());
  std::string error;
  if (!runtime.world().LoadSceneNow("Mission 15", &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  rt::FpsControl control(runtime.fps());
  control.SetAiEnabled(false);
  for (int i = 0; i < 20; ++i)
    if (!control.Spawn(&error)) return 1;
  for (int i = 0; i < 180; ++i) runtime.world().RunFrame();
  std::vector<double> perFrame;
  for (int b = 0; b < batches; ++b) {
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) runtime.world().RunFrame();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    perFrame.push_back(took.count() / frames);
  }
  std::sort(perFrame.begin(), perFrame.end());
  std::printf("mission frame: median %.2f us, min %.2f us, max %.2f us over %d batches of %d frames\n",
              perFrame[perFrame.size() / 2], perFrame.front(), perFrame.back(), batches, frames);
  return 0;
}
