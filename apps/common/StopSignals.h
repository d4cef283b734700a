#pragma once
// SIGTERM, SIGINT and SIGHUP end a game cleanly. The handler only records the signal
// and writes a byte to a pipe; the game finishes the frame it is in, makes that frame's
// saves durable, closes the store and exits with 128 + the signal number. A second
// signal before that is done exits at once. A signal that was ignored when the program
// started (nohup, a shell's background job) stays ignored. A game installs the
// handlers before it opens its store, so that a signal during the start (a big save
// loading, a damaged one moved aside) waits for the first frame's end like any other.

#include <cstddef>
#include <string>

#include "runtime/Runtime.h"

namespace centurion::app {

// Installs the handlers (once per process).
void InstallStopSignals();

// The stop signal that arrived, or 0.
int PendingStopSignal();

// Ends the program for `signal`: the store keeps the last whole frame, one line on
// standard error, exit code 128 + signal.
[[noreturn]] void StopForSignal(rt::Runtime& runtime, int signal);

// Ends the program because its answers cannot be written (`why`, e.g. "standard output
// is closed (Broken pipe)"): as for a signal, the store keeps the last whole frame and
// one line goes to standard error; exit code 1.
[[noreturn]] void StopForBrokenOutput(rt::Runtime& runtime, const std::string& why);

// Installs the handlers and makes `runtime` stop at the end of the frame in which a
// stop signal arrives, for as long as the handle is kept. Add it before any hook that
// draws, so a stopping frame is not drawn.
rt::Hook StopAtFrameEndOnSignal(rt::Runtime& runtime);

// Lines of a file descriptor (standard input by default), read so that a stop signal
// ends the wait at once, in time linear in the input, and never holding more than one
// line of at most `maxLine` bytes: a longer line is reported once as TooLong and
// skipped up to its newline.
class LineReader {
 public:
  enum class Read { Line, TooLong, End };

  explicit LineReader(std::size_t maxLine, int fd = 0) : maxLine_(maxLine), fd_(fd) {}

  // The next line without its newline; End at the end of input or once a stop signal
  // arrived.
  Read Next(std::string& line);

 private:
  bool Fill();  // reads more; false at the end of input

  std::size_t maxLine_;
  int fd_;
  std::string buffer_;
  std::size_t start_ = 0;    // where the unread part of buffer_ begins
  std::size_t scanned_ = 0;  // bytes from start_ known to hold no newline
  bool skipping_ = false;    // inside a line too long to keep
  bool ended_ = false;
};

}  // namespace centurion::app
