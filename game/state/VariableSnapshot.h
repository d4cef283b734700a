#pragma once
// A copy of every player variable of the calling thread, taken and compared as a
// whole: the start values that ResetToDefaults puts back, and the values of the last
// save that tell whether the next one would change anything. Floats compare bit for
// bit, as the store compares them.

#include <cstdint>
#include <string>
#include <vector>

namespace centurion {

class VariableSnapshot {
 public:
  // Copies the variables' values now.
  void Take();
  // Sets the variables to the copied values.
  void Restore() const;
  // True when every variable holds its copied value; false before the first Take.
  bool Matches() const;

 private:
  // The values by kind, each list in Variables::ForEach order.
  bool taken_ = false;
  std::vector<float> floats_;
  std::vector<std::int32_t> ints_;
  std::vector<std::string> strings_;
};

}  // namespace centurion
