#pragma once
// Frame times of a windowed run: the whole frame (from one presented frame to the
// next), the part spent drawing, and the rest (game logic and, when driven, the
// driver). Reports the median and the 99th percentile of each in milliseconds.

#include <string>
#include <vector>

namespace centurion::desktop {

class FrameStats {
 public:
  void Add(double frameMs, double renderMs);
  struct Figures {
    std::size_t frames = 0;
    double frameMedian = 0, frameP99 = 0, renderMedian = 0, renderP99 = 0, logicMedian = 0, logicP99 = 0;
  };
  std::size_t count() const { return frame_.size(); }
  Figures Compute() const;
  void Reset();
  // "frames N: frame median X ms, p99 Y ms; render ...; logic ..."
  std::string Summary() const;
  static double Percentile(std::vector<double> values, double fraction);

 private:
  std::vector<double> frame_, render_, logic_;
};

}  // namespace centurion::desktop
