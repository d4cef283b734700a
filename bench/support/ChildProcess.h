#pragma once
// Whole-process timing for the benchmarks: start a program, wait for its exit or for its
// first line of output.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace centurion::bench
