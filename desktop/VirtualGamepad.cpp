/*
 * Creates an SDL virtual joystick shaped like a game controller and writes button and axis values
 * into it. Attach has to succeed first, because SetButton and SetAxis return false while joystick_
 * is null. The two name lookups are static and need no device, so a script's names can be turned
 * into SDL values before anything is attached.
 */
#include "desktop/VirtualGamepad.h"

#include <algorithm>
#include <cmath>

namespace centurion::desktop {

// The handle is closed before the device is detached. deviceIndex_ only tells that an attach
// succeeded; the device itself is searched for again.
VirtualGamepad::~VirtualGamepad() {
  if (joystick_) SDL_JoystickClose(joystick_);
  if (deviceIndex_ >= 0) {
    // The device index may have moved since other joysticks came and went.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickIsVirtual(i)) {
        SDL_JoystickDetachVirtual(i);
        break;
      }
  }
}

// Calling it again once the joystick is open returns true without attaching a second one. The
// error pointer may be null.
bool VirtualGamepad::Attach(std::string* error) {
  if (joystick_) return true;
  if ((SDL_WasInit(SDL_INIT_GAMECONTROLLER) & SDL_INIT_GAMECONTROLLER) == 0 &&
      SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    if (error) *error = std::string("the game-controller subsystem could not start: ") + SDL_GetError();
    return false;
  }
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
  // One bit for each declared axis: six axes give 63, binary 111111. The button mask below is
  // built the same way.
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
  desc.button_mask = (1u << (SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1)) - 1u;
  desc.name = "Centurion script gamepad";
  deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
  if (deviceIndex_ < 0) {
    if (error) *error = std::string("no virtual gamepad could be attached: ") + SDL_GetError();
    return false;
  }
  joystick_ = SDL_JoystickOpen(deviceIndex_);
  if (!joystick_) {
    if (error) *error = std::string("the virtual gamepad could not be opened: ") + SDL_GetError();
    return false;
  }
  // Triggers rest at the bottom of the joystick's range.
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  return true;
}

bool VirtualGamepad::SetButton(SDL_GameControllerButton button, bool down) {
  return joystick_ && SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0) == 0;
}

bool VirtualGamepad::SetAxis(SDL_GameControllerAxis axis, float value) {
  if (!joystick_ || !std::isfinite(value)) return false;
  const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  // A trigger's joystick axis runs from its minimum (released) to its maximum (pulled).
  const float unit = trigger ? std::clamp(value, 0.f, 1.f) * 2.f - 1.f : std::clamp(value, -1.f, 1.f);
  // Sint16 reaches -32768 but only 32767, so each sign has its own scale. A trigger at 0.5 becomes
  // unit 0 and raw 0; a stick at 1 gives 32767 without overflow.
  const auto raw = static_cast<Sint16>(std::lround(unit < 0.f ? unit * 32768.f : unit * 32767.f));
  return SDL_JoystickSetVirtualAxis(joystick_, axis, raw) == 0;
}

std::optional<SDL_GameControllerButton> VirtualGamepad::ButtonNamed(std::string_view name) {
  const std::string text(name == "lb" ? "leftshoulder" : name == "rb" ? "rightshoulder" : name);
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(text.c_str());
  // Attach declares buttons only up to the d-pad's right, so SDL names for later buttons are
  // refused like unknown ones.
  if (b == SDL_CONTROLLER_BUTTON_INVALID || b > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return std::nullopt;
  return b;
}

std::optional<SDL_GameControllerAxis> VirtualGamepad::AxisNamed(std::string_view name) {
  const std::string text(name == "lt" ? "lefttrigger" : name == "rt" ? "righttrigger" : name);
  const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(text.c_str());
  if (a == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
  return a;
}

}  // namespace centurion::desktop
