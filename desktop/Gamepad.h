#pragma once
// Gamepads through SDL2's game-controller API: every controller that is plugged in
// (at start or later) is opened, one that is pulled out is closed, and all of them
// feed the same player. What the buttons, sticks and trigger do is the table of
// controls (Bindings.h), in the standard layout's names (Xbox's).
//
// Each poll reads the events (HandleEvent), then Update reads the sticks and repeats
// a held menu direction (after 0.4 s, every 0.12 s) so a long list can be scrolled.
// Both readings are kept; the game picks the mission's or the menu's by what shows.

#include <SDL.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "desktop/Bindings.h"
#include "desktop/MenuAction.h"
#include "desktop/StickCurve.h"

namespace centurion::desktop {

struct GamepadFrame {
  glm::vec2 move{0.f};    // shaped left stick: x right, y forward
  glm::vec2 look{0.f};    // shaped right stick: x right, y down (as the mouse moves)
  bool run = false;       // left stick pressed in
  bool fire = false;      // right trigger pulled since the last Consume
  bool fireHeld = false;  // the right trigger is held
  bool reload = false;
  bool inventory = false;
  bool grenade = false;
  bool healthPack = false;
  bool pause = false;
  bool options = false;  // the window's settings screen
  int weaponStep = 0;
  bool disconnected = false;  // a controller was pulled out since the last Consume
  std::vector<MenuAction> menu;
};

class Gamepad {
 public:
  static constexpr StickShape kMoveStick{0.2f, 1.f};
  static constexpr StickShape kLookStick{0.16f, 2.f};
  static constexpr double kRepeatDelay = 0.4, kRepeatEvery = 0.12;

  Gamepad();
  ~Gamepad();
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;

  // Takes device, button and trigger events; returns false for any other event.
  bool HandleEvent(const SDL_Event& event, double nowSeconds);
  // After a poll's events: the sticks, and the held menu direction's repeats.
  void Update(double nowSeconds);
  const GamepadFrame& frame() const { return frame_; }
  // Clears what happened once (presses, pulls, menu actions); the sticks stay.
  void Consume();
  std::size_t connected() const { return controllers_.size(); }
  // The first controller's name, or empty.
  std::string Name() const;

 private:
  enum class Direction { None, Up, Down, Left, Right };
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);
  void Apply(const Effect& effect);
  void OnTrigger(float value);
  Direction HeldDirection() const;
  void PushDirection(Direction direction, double nowSeconds, double wait);
  static MenuAction ToAction(Direction direction);
  static Direction DirectionOf(const Effect& effect);

  bool subsystem_ = false;
  std::vector<SDL_GameController*> controllers_;
  GamepadFrame frame_;
  bool triggerDown_ = false;
  Direction held_ = Direction::None;
  double nextRepeat_ = 0.0;
};

}  // namespace centurion::desktop
