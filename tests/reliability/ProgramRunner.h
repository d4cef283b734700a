#pragma once
// Runs the built `centurion` program the way a hostile machine would: its standard
// output on a file of the test's choosing (/dev/full), or on a pipe whose reader reads
// a little and goes away; its standard input fed from the test (endless lines); a time
// limit, and the peak memory it used (sampled from /proc while it runs: its own, after
// exec, not the test's that fork copied).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace centurion::rt::testing {

struct ChildRun {
  int exitCode = -1;  // 128 + the signal when one ended it; -1 when it had to be killed
  std::string out;    // what was read of its standard output
  std::string err;
  long peakKb = 0;
};

struct ChildPlan {
  std::vector<std::string> args;               // after the program
  std::string input;                           // standard input (written while it runs)
  std::size_t filler = 0;                      // then this many bytes of 'x' (never held by the test)
  std::string after;                           // and then this
  std::string stdoutFile;                      // standard output goes there instead of a pipe
  std::size_t readAtMost = std::string::npos;  // then the pipe's reader goes away
  std::string dir = ".";                       // where it runs
  int seconds = 60;                            // then it is killed
};

// The peak resident size of process `pid` so far (VmHWM), 0 when it cannot be read.
inline long PeakKbOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

inline ChildRun RunCenturion(const ChildPlan& plan) {
  ChildRun run;
  const std::string errPath = plan.dir + "/child-stderr.txt";
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return run;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    ::dup2(in[0], 0);
    const int o = plan.stdoutFile.empty()
                      ? out[1]
                      : ::open(plan.stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(o, 1);
    ::dup2(::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    if (::chdir(plan.dir.c_str()) != 0) ::_exit(126);
    std::vector<std::string> words{CENTURION_BINARY};
    words.insert(words.end(), plan.args.begin(), plan.args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::fcntl(in[1], F_SETFL, O_NONBLOCK);
  ::fcntl(out[0], F_SETFL, O_NONBLOCK);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(plan.seconds);
  const std::size_t total = plan.input.size() + plan.filler + plan.after.size();
  const std::string filler(std::min<std::size_t>(plan.filler, 1 << 16), 'x');
  // The next piece of input from `at` on, at most 64 KB.
  auto piece = [&](std::size_t at) -> std::string_view {
    if (at < plan.input.size()) return std::string_view(plan.input).substr(at, 1 << 16);
    at -= plan.input.size();
    if (at < plan.filler)
      return std::string_view(filler).substr(0, std::min(filler.size(), plan.filler - at));
    return std::string_view(plan.after).substr(at - plan.filler, 1 << 16);
  };
  std::size_t written = 0;
  bool reading = true;
  while (std::chrono::steady_clock::now() < deadline && (reading || written < total)) {
    run.peakKb = std::max(run.peakKb, PeakKbOf(pid));
    pollfd fds[2] = {{reading ? out[0] : -1, POLLIN, 0}, {written < total ? in[1] : -1, POLLOUT, 0}};
    if (::poll(fds, 2, 100) < 0) break;
    if (fds[0].revents != 0) {
      char chunk[65536];
      const ssize_t got = ::read(out[0], chunk, sizeof chunk);
      if (got > 0) run.out.append(chunk, static_cast<std::size_t>(got));
      if (got == 0 || run.out.size() >= plan.readAtMost) {
        reading = false;
        ::close(out[0]);  // the reader goes away
      }
    }
    if (fds[1].revents & (POLLERR | POLLHUP)) written = total;
    if (fds[1].revents & POLLOUT) {
      const std::string_view next = piece(written);
      const ssize_t put = ::write(in[1], next.data(), next.size());
      if (put > 0) written += static_cast<std::size_t>(put);
    }
    if (written == total && in[1] >= 0) {
      ::close(in[1]);
      in[1] = -1;
    }
  }
  if (in[1] >= 0) ::close(in[1]);
  if (reading) ::close(out[0]);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    run.peakKb = std::max(run.peakKb, PeakKbOf(pid));
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      status = -1;
      break;
    }
    ::usleep(10000);
  }
  if (status != -1) run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream err(errPath);
  std::getline(err, run.err, '\0');
  return run;
}

inline std::size_t LineCount(const std::string& text) {
  std::size_t n = 0;
  for (const char c : text) n += c == '\n';
  return n;
}

}  // namespace centurion::rt::testing
