#pragma once
// Benchmarks side by side: the median of each benchmark of a run, and the ratios of
// those medians printed at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace centurion::bench {

// Keeps the median of each benchmark and prints, at the end, each one against a
// yardstick benchmark of the same run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians_[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
            run.GetAdjustedRealTime();
  }
  // One line: "<name> against <yardstick>: <ratio>x".
  void PrintRatio(const std::string& name, const std::string& yardstick) const {
    const auto a = medians_.find(name);
    const auto b = medians_.find(yardstick);
    if (a == medians_.end() || b == medians_.end() || b->second <= 0) return;
    std::printf("  %-40s against %-32s %.2fx\n", name.c_str(), yardstick.c_str(), a->second / b->second);
  }
  void PrintAll(const std::string& yardstick) const {
    for (const auto& [name, median] : medians_)
      if (name != yardstick) PrintRatio(name, yardstick);
  }

 private:
  std::map<std::string, double> medians_;
};

// Runs the benchmarks with their repetitions interleaved, so that a busy moment of the
// machine hits all of them alike; `report` prints the ratios at the end.
template <class Report>
int RunInterleaved(int argc, char** argv, Report report) {
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  report(reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace centurion::bench
