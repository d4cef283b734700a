/*
 * Turns a stop signal into an orderly end of the game. The handler stores the signal number and
 * writes a byte to a pipe; closing the store and printing wait for ordinary code, since neither
 * may be done inside a handler. The frame hook and the line reader both look at that number, and
 * the reader polls the pipe beside its input, so a signal also ends a blocked wait. Signals and
 * broken output share one last function, which leaves through _exit.
 */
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
  // write may change errno, and the interrupted code may be about to read its own.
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
    // The pipe comes before the handlers, which write to it; it is non-blocking, so a full pipe
    // can't hang a handler.
    if (::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    for (const int signal : kStopSignals) {
      struct sigaction previous {};
      if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
      struct sigaction action {};
      action.sa_handler = OnStopSignal;
      sigemptyset(&action.sa_mask);
      // The other stop signals wait while the handler runs, so none can cut in between its test of
      // g_pending and its store.
      for (const int other : kStopSignals) sigaddset(&action.sa_mask, other);
      action.sa_flags = SA_RESTART;
      ::sigaction(signal, &action, nullptr);
    }
    return true;
  }();
  (void)installed;
}

int PendingStopSignal() { return g_pending; }

namespace {

[[noreturn]] void StopAtLastFrame(rt::Runtime& runtime, const std::string& why, int code) {
  // The store closes before the message, which reports whether that worked; _exit then skips
  // destructors and exit handlers.
  const bool saved = runtime.store().CloseAtLastCommitPoint();
  std::cout.flush();
  std::cerr << "centurion: " << why << "; "
            << (saved ? "the last frame is saved" : "the last frame could not be saved") << '\n';
  ::_exit(code);
}

}  // namespace

void StopForSignal(rt::Runtime& runtime, int signal) {
  StopAtLastFrame(runtime, std::string("stopped by ") + SignalName(signal), 128 + signal);
}

void StopForBrokenOutput(rt::Runtime& runtime, const std::string& why) {
  StopAtLastFrame(runtime, "stopped: " + why, 1);
}

rt::Hook StopAtFrameEndOnSignal(rt::Runtime& runtime) {
  InstallStopSignals();
  rt::Runtime* game = &runtime;
  return runtime.world().AddEndOfFrameHook([game] {
    if (const int signal = PendingStopSignal()) StopForSignal(*game, signal);
  });
}

LineReader::Read LineReader::Next(std::string& line) {
  for (;;) {
    if (PendingStopSignal() != 0) return Read::End;
    if (const auto newline = buffer_.find('\n', start_ + scanned_); newline != std::string::npos) {
      const std::size_t begin = std::exchange(start_, newline + 1);
      scanned_ = 0;
      if (std::exchange(skipping_, false)) continue;  // the end of a line too long to keep
      line.assign(buffer_, begin, newline - begin);
      return Read::Line;
    }
    // The next search starts after these bytes: with 65536 scanned and no newline, only the next
    // chunk is searched, which keeps a long line linear.
    scanned_ = buffer_.size() - start_;
    if (skipping_ || scanned_ > maxLine_) {
      buffer_.clear();
      start_ = scanned_ = 0;
      if (!std::exchange(skipping_, true)) return Read::TooLong;
    }
    // Input that ends without a newline still gives its last line; the call after that finds the
    // buffer empty and returns End.
    if (ended_) {
      if (start_ == buffer_.size()) return Read::End;
      line.assign(buffer_, start_);
      buffer_.clear();
      start_ = scanned_ = 0;
      return Read::Line;
    }
    if (!Fill()) ended_ = true;
  }
}

bool LineReader::Fill() {
  // What was read before goes first, so the buffer never holds more than a line and a chunk.
  if (start_ > 0) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  for (;;) {
    pollfd watched[2] = {{fd_, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
    const int count = g_wake[0] >= 0 ? 2 : 1;
    if (::poll(watched, count, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (PendingStopSignal() != 0) return true;  // Next sees it
    if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) continue;
    char chunk[65536];
    const ssize_t got = ::read(fd_, chunk, sizeof chunk);
    if (got > 0) {
      buffer_.append(chunk, static_cast<std::size_t>(got));
      return true;
    }
    if (got == 0 || (errno != EINTR && errno != EAGAIN)) return false;
  }
}

}  // namespace centurion::app
