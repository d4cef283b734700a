#include "apps/common/StopSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <utility>

namespace centurion::app {
namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t g_pending = 0;
int g_wake[2] = {-1, -1};

void OnStopSignal(int signal) {
  if (g_pending != 0) ::_exit(128 + signal);  // asked twice: no more waiting
  g_pending = signal;
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_wake[1], &byte, 1);
  errno = saved;
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}

}  // namespace

void InstallStopSignals() {
  static const bool installed = [] {
    if (::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    for (const int signal : kStopSignals) {
      struct sigaction previous {};
      if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
      struct sigaction action {};
      action.sa_handler = OnStopSignal;
      sigemptyset(&action.sa_mask);
      for (const int other : kStopSignals) sigaddset(&action.sa_mask, other);
      action.sa_flags = SA_RESTART;
      ::sigaction(signal, &action, nullptr);
    }
    return true;
  }();
  (void)installed;
}

int PendingStopSignal() { return g_pending; }

void StopForSignal(rt::Runtime& runtime, int signal) {
  const bool saved = runtime.store().CloseAtLastCommitPoint();
  std::cout.flush();
  std::cerr << "centurion: stopped by " << SignalName(signal) << "; "
            << (saved ? "the last frame is saved" : "the last frame could not be saved") << '\n';
  ::_exit(128 + signal);
}

rt::Hook StopAtFrameEndOnSignal(rt::Runtime& runtime) {
  InstallStopSignals();
  rt::Runtime* game = &runtime;
  return runtime.world().AddEndOfFrameHook([game] {
    if (const int signal = PendingStopSignal()) StopForSignal(*game, signal);
  });
}

bool StdinLines::Next(std::string& line) {
  for (;;) {
    if (const auto newline = buffer_.find('\n'); newline != std::string::npos) {
      line.assign(buffer_, 0, newline);
      buffer_.erase(0, newline + 1);
      return PendingStopSignal() == 0;
    }
    if (ended_ || PendingStopSignal() != 0) {
      if (buffer_.empty() || PendingStopSignal() != 0) return false;
      line = std::exchange(buffer_, {});
      return true;
    }
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
    const int count = g_wake[0] >= 0 ? 2 : 1;
    if (::poll(watched, count, -1) < 0) {
      if (errno == EINTR) continue;
      ended_ = true;
      continue;
    }
    if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) continue;
    char chunk[65536];
    const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (got > 0) {
      buffer_.append(chunk, static_cast<std::size_t>(got));
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      ended_ = true;
    }
  }
}

}  // namespace centurion::app
