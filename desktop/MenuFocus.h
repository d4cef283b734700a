#pragma once
// A visible focus over the retained widgets of the last frame's layout, moved by menu
// actions (keyboard or gamepad) and drawn as a bright frame around the widget.
//
// The widgets that can take the focus are those a click could reach now: buttons,
// toggles, sliders and dropdowns that are shown, interactable and not covered (the
// layout's own hit test at their centre finds them). When the focused widget goes
// away (its panel closed), or a press opened or closed a screen, the focus moves to
// the screen drawn last (a dialog over a menu), on the widget its layout marks
// "focus", else its first widget in reading order that is not its way back (the
// button its layout marks "back").
// Up/Down/Left/Right move to the nearest widget that way; on a slider Left/Right
// step its value by a twentieth of its range, on a dropdown they choose the option
// before or after. Next/Previous walk reading order, wrapping. Activate presses a
// button, flips a toggle, or steps a dropdown on. Back presses the screen's own way
// back (the button its layout marks "back"), as the player would.
// Every change goes through PlayerActions, as a click does.

#include <map>
#include <vector>

#include "desktop/MenuAction.h"
#include "desktop/UiLayout.h"
#include "runtime/World.h"

struct ImDrawList;

namespace centurion::desktop {

class MenuFocus final : public MenuNavigator {
 public:
  explicit MenuFocus(const UiLayout& layout) : layout_(layout) {}

  bool Apply(MenuAction action) override;
  // Draws the focus frame (only once a key or gamepad moved it, so mouse players see none).
  void Draw(ImDrawList& draw, float scale) const;
  // The focused widget, or null.
  rt::Object* focused() const;
  // The mouse took over: hide the frame until the next menu action.
  void Hide() { shown_ = false; }
  // After each layout, with the window's clock: a screen that a press opened or
  // closed takes the focus, and ways back that must settle note when they appeared.
  void Sync(double now);

 private:
  std::vector<const UiItem*> Candidates() const;
  const UiItem* Current(const std::vector<const UiItem*>& candidates) const;
  const UiItem* Nearest(const std::vector<const UiItem*>& candidates, const UiItem& from,
                        MenuAction direction) const;
  bool Step(const UiItem& item, int direction);
  bool Activate(const UiItem& item);
  bool Back(const std::vector<const UiItem*>& candidates);
  static std::vector<const rt::Object*> Shown(const std::vector<const UiItem*>& candidates);

  const UiLayout& layout_;
  rt::Object* focus_ = nullptr;
  bool shown_ = false;
  bool reseat_ = false;  // a press happened; the screen may change under the focus
  std::vector<const rt::Object*> shownAtPress_;
  double now_ = 0.0;
  std::map<const rt::Object*, double> appearedAt_;  // ways back that settle
};

}  // namespace centurion::desktop
