#pragma once
// A gamepad that scripts hold: an SDL virtual joystick with the standard controller
// layout, attached on first use. SDL sees it as a plugged-in game controller, so its
// buttons and sticks reach the game as real controller events, through the same
// hot-plug, mapping and event path as a gamepad in the player's hand.
//
// Set* changes the joystick's state; SDL turns the change into events at its next
// event pump. Names are SDL's controller names ("a", "b", "x", "y", "back", "start",
// "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright",
// "leftstick", "rightstick"; axes "leftx", "lefty", "rightx", "righty",
// "lefttrigger", "righttrigger"), plus the short forms "lb", "rb", "lt", "rt".

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

namespace centurion::desktop {

class VirtualGamepad {
 public:
  VirtualGamepad() = default;
  ~VirtualGamepad();
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  // Attaches the joystick if it is not yet there; false with one sentence if SDL cannot.
  bool Attach(std::string* error);
  bool SetButton(SDL_GameControllerButton button, bool down);
  // value -1..1 for sticks (y down is +1), 0..1 for triggers.
  bool SetAxis(SDL_GameControllerAxis axis, float value);

  static std::optional<SDL_GameControllerButton> ButtonNamed(std::string_view name);
  static std::optional<SDL_GameControllerAxis> AxisNamed(std::string_view name);

 private:
  int deviceIndex_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace centurion::desktop
