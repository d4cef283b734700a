#pragma once
// The immediate-mode GUI of the desktop: OnGUI screens lay out through Dear ImGui in
// one undecorated window at the top left (opened on the pass's first element), rows
// between BeginHorizontal and EndHorizontal side by side. Every call is also passed
// to the headless GUI, so the driver's `gui`, `gui press` and `gui field` work in the
// window too: a button reports pressed when the player clicked it or the driver
// queued it; a text field returns the player's edit or the driver's queued text.
// Calls happen only inside the world's GUI pass, between ImGui's NewFrame and Render.

#include <string>

#include "platform/Gui.h"
#include "runtime/gui/HeadlessGui.h"

namespace centurion::desktop {

class ImGuiGui final : public Gui {
 public:
  explicit ImGuiGui(rt::HeadlessGui& recorder) : recorder_(recorder) {}

  void BeginHorizontal() override;
  void EndHorizontal() override;
  void Label(std::string_view text) override;
  std::string TextField(std::string_view text) override;
  bool Button(std::string_view text) override;

  void BeginPass();
  void EndPass();
  // The window font scale of the screens (follows the window's size).
  void SetScale(float scale) { scale_ = scale; }

 private:
  void BeforeElement();

  rt::HeadlessGui& recorder_;
  bool windowOpen_ = false;
  bool inRow_ = false;
  bool firstInRow_ = false;
  int element_ = 0;
  float scale_ = 1.f;
};

}  // namespace centurion::desktop
