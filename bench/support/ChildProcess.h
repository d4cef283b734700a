#pragma once
// Whole-process timing for the benchmarks: start a program, wait for its exit or for its
// first line of output, and print the ratios of the medians at the end of a run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace centurion::bench {

// Starts argv with stdin and stdout on the given descriptors (-1: /dev/null).
inline pid_t StartProcess(std::vector<std::string> args, int in, int out) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in >= 0)
    posix_spawn_file_actions_adddup2(&actions, in, 0);
  else
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (out >= 0)
    posix_spawn_file_actions_adddup2(&actions, out, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// True when the program ran and exited with status 0.
inline bool RunToExit(const std::vector<std::string>& args) {
  const pid_t pid = StartProcess(args, -1, -1);
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts the program with `input` on its stdin and times it to its first line of
// output; the rest of its run (it reads end of input and exits) is outside the timing.
// False when it gave no line.
inline bool TimeToFirstLine(benchmark::State& state, const std::vector<std::string>& args,
                            const std::string& input) {
  int toChild[2], fromChild[2];
  if (pipe2(toChild, O_CLOEXEC) != 0) return false;
  if (pipe2(fromChild, O_CLOEXEC) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return false;
  }
  const bool written = write(toChild[1], input.data(), input.size()) == static_cast<ssize_t>(input.size());
  const pid_t pid = written ? StartProcess(args, toChild[0], fromChild[1]) : -1;
  close(toChild[0]);
  close(fromChild[1]);
  char c = 0;
  bool answered = false;
  while (pid > 0 && read(fromChild[0], &c, 1) == 1)
    if (c == '\n') {
      answered = true;
      break;
    }
  state.PauseTiming();
  close(toChild[1]);
  close(fromChild[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  state.ResumeTiming();
  return answered;
}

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
