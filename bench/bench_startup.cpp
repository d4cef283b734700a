// Whole-process start-up of the headless program against a trivial C++ program, side
// by side in one run: `centurion --help` to its exit, and `centurion drive --memory`
// to its first answer. The runs of the three are interleaved, and the end prints the
// ratios of the medians. Goals: --help at most 2x, the first answer at most 2.5x.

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

namespace {

// Starts argv with stdin and stdout on the given descriptors (-1: /dev/null).
pid_t Start(std::vector<std::string> args, int in, int out) {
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

bool RunToExit(const std::vector<std::string>& args) {
  const pid_t pid = Start(args, -1, -1);
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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
  for (auto _ : state) {
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    const char line[] = "platform\n";
    if (write(toChild[1], line, sizeof line - 1) != static_cast<ssize_t>(sizeof line - 1)) {
      state.SkipWithError("cannot write the command");
      break;
    }
    const pid_t pid = Start({CENTURION_BINARY, "drive", "--memory"}, toChild[0], fromChild[1]);
    close(toChild[0]);
    close(fromChild[1]);
    char c = 0;
    bool answered = false;
    while (read(fromChild[0], &c, 1) == 1)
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
    if (pid <= 0 || !answered) state.SkipWithError("centurion drive gave no answer");
  }
}

// Keeps the median of each benchmark to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  void PrintRatios() const {
    const auto trivial = medians_.find("BM_TrivialProgram");
    if (trivial == medians_.end() || trivial->second <= 0) return;
    std::printf("\nmedians against the trivial program (goal: --help <= 2x, first answer <= 2.5x)\n");
    for (const auto& [name, median] : medians_)
      std::printf("  %-22s %.2fx\n", name.c_str(), median / trivial->second);
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

BENCHMARK(BM_TrivialProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15);
BENCHMARK(BM_Help)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15);
BENCHMARK(BM_DriveFirstAnswer)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15);

int main(int argc, char** argv) {
  // Interleaved repetitions, so that a busy moment of the machine hits all three alike.
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
