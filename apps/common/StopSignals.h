#pragma once
// SIGTERM, SIGINT and SIGHUP end a game cleanly. The handler only records the signal
// and writes a byte to a pipe; the game finishes the frame it is in, makes that frame's
// saves durable, closes the store and exits with 128 + the signal number. A second
// signal before that is done exits at once. A signal that was ignored when the program
// started (nohup, a shell's background job) stays ignored.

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

// Installs the handlers and makes `runtime` stop at the end of the frame in which a
// stop signal arrives, for as long as the handle is kept. Add it before any hook that
// draws, so a stopping frame is not drawn.
rt::Hook StopAtFrameEndOnSignal(rt::Runtime& runtime);

// Lines of standard input, read so that a stop signal ends the wait at once.
class StdinLines {
 public:
  // The next line without its newline; false at the end of input or once a stop
  // signal arrived.
  bool Next(std::string& line);

 private:
  std::string buffer_;
  bool ended_ = false;
};

}  // namespace centurion::app
