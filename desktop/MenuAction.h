#pragma once
// What a player does in a menu without the mouse: move the focus, activate the
// focused widget, go back. The keyboard (arrows, Tab, Enter, Esc) and the gamepad
// (d-pad or left stick, bumpers, A, B) both speak these actions, so one focus serves
// both. A navigator takes them between frames, like the driver's `press`.

#include <string_view>

namespace centurion::desktop {

enum class MenuAction { Up, Down, Left, Right, Next, Previous, Activate, Back };

inline std::string_view MenuActionName(MenuAction action) {
  switch (action) {
    case MenuAction::Up:
      return "up";
    case MenuAction::Down:
      return "down";
    case MenuAction::Left:
      return "left";
    case MenuAction::Right:
      return "right";
    case MenuAction::Next:
      return "next";
    case MenuAction::Previous:
      return "previous";
    case MenuAction::Activate:
      return "activate";
    case MenuAction::Back:
      return "back";
  }
  return "";
}

// Where a widget lies from the focus for a move: along is how far in the move's
// direction (dx, dy: its offset from the focus, y down), across how far off the
// move's line (offUpDown for an up or down move, offLeftRight for left or right).
struct MoveOffset {
  float along = 0.f, across = 0.f;
};
inline MoveOffset OffsetForMove(MenuAction direction, float dx, float dy, float offUpDown,
                                float offLeftRight) {
  switch (direction) {
    case MenuAction::Up:
      return {-dy, offUpDown};
    case MenuAction::Down:
      return {dy, offUpDown};
    case MenuAction::Left:
      return {-dx, offLeftRight};
    default:
      return {dx, offLeftRight};
  }
}

class MenuNavigator {
 public:
  virtual ~MenuNavigator() = default;
  // Returns whether the action did something (moved the focus, pressed, went back).
  virtual bool Apply(MenuAction action) = 0;
};

}  // namespace centurion::desktop
