#pragma once
// The immediate-mode GUI that OnGUI passes lay their screens out with.

#include <string>
#include <string_view>

namespace centurion {

class Gui {
 public:
  virtual ~Gui() = default;
  virtual void BeginHorizontal() = 0;
  virtual void EndHorizontal() = 0;
  virtual void Label(std::string_view text) = 0;
  // Shows text and returns the edited text.
  virtual std::string TextField(std::string_view text) = 0;
  // True in the pass in which the button was pressed.
  virtual bool Button(std::string_view text) = 0;
};

}  // namespace centurion
