// Whole-process start-up of the headless program against a trivial C++ program, side
// by side in one run: `centurion --help` to its exit, and `centurion drive --memory`
// to its first answer. The runs of the three are interleaved, and the end prints the
// ratios of the medians. Goals: --help at most 2x, the first answer at most 2.5x.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/support/ChildProcess.h"
#include "bench/support/Ratios.h"

namespace {

using centurion::bench::RunToExit;

void BM_TrivialProgram(benchmark::State& state) {
  for (auto _ : state)
    if (!RunToExit({CENTURION_TRIVIAL_PROGRAM})) state.SkipWithError("the trivial program failed");
}

void BM_Help(benchmark::State& state) {
  for (auto _ : state)
    if (!RunToExit({CENTURION_BINARY, "--help"})) state.SkipWithError("centurion --help failed");
}

// From the start of `centurion drive --memory` to its answer to the first line; the
// end of the process (after end of input) is outside the timing.
void BM_DriveFirstAnswer(benchmark::State& state) {
  for (auto _ : state)
    if (!centurion::bench::TimeToFirstLine(state, {CENTURION_BINARY, "drive", "--memory"}, "platform\n"))
      state.SkipWithError("centurion drive gave no answer");
}

}  // namespace

BENCHMARK(BM_TrivialProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15);
BENCHMARK(BM_Help)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15);
BENCHMARK(BM_DriveFirstAnswer)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15);

int main(int argc, char** argv) {
  return centurion::bench::RunInterleaved(argc, argv, [](const centurion::bench::RatioReporter& report) {
    std::printf("\nmedians against the trivial program (goal: --help <= 2x, first answer <= 2.5x)\n");
    report.PrintAll("BM_TrivialProgram");
  });
}
