#pragma once
// The simulator's progress line on standard error: a bar, the runs (or, for one
// run, the missions) done and an estimate of the time left from the pace so far.
// It draws only when standard error is a terminal, at most ten times a second, and
// wipes itself before anything else is printed.

#include <chrono>
#include <iosfwd>
#include <string>

namespace centurion::sim {

class ProgressBar {
 public:
  // shown: draw at all (false when standard error is piped or redirected).
  ProgressBar(std::ostream& out, bool shown, int runs);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Update(int runsDone, int missionsDone, int missionsTotal);
  void Clear();

  // The line for a state, without the terminal's control characters.
  static std::string Line(int runs, int runsDone, int missionsDone, int missionsTotal, double elapsedSeconds);

 private:
  std::ostream& out_;
  bool shown_;
  int runs_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDraw_;
};

}  // namespace centurion::sim
