#pragma once
// Standard output as the programs use it. A full disk, a closed pipe or /dev/full is a
// failure the program reports in one line on standard error and an exit code other than
// 0, never a silent success. The programs ignore SIGPIPE (RunCommandLine), so a write to
// a closed pipe fails with EPIPE instead of killing them half way through a save.

#include <string>

namespace centurion::app {

// Flushes standard output; true when everything written to it so far has reached it,
// else false with the reason ("standard output cannot be written (No space left on
// device)") in *why.
bool StandardOutputWritten(std::string* why);

// The exit code of a program that ends with `code`: 1 instead of 0 when standard
// output failed, which is then said in one line.
int ExitCodeAfterOutput(int code);

// Ends a program with `code` (through ExitCodeAfterOutput) without taking down what it
// built: its memory goes with the process, not piece by piece. For a game that has
// closed its store.
[[noreturn]] void ExitLeavingMemory(int code);

}  // namespace centurion::app
