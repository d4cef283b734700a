/*
 * Turns SDL controller events and polled stick positions into one GamepadFrame shared by all open
 * controllers. HandleEvent records presses and trigger pulls as they arrive; Update then
 * overwrites the stick values and adds repeats for a held menu direction. One-time inputs pile up
 * in the frame until Consume clears them, so the reader takes the frame after Update and then
 * calls Consume. The held direction and its next repeat time are set by both the event path and
 * the polling path, which keeps one d-pad press from counting twice.
 */
#include "desktop/Gamepad.h"

#include <algorithm>

namespace centurion::desktop {
namespace {

// A pull past 0.5 fires; the trigger must come back under 0.3 before the next shot,
// so a trigger resting half-way does not chatter.
constexpr float kTriggerPull = 0.5f, kTriggerRelease = 0.3f;
// A stick pushed this far in one direction moves the menu focus.
constexpr float kMenuStick = 0.55f;

}  // namespace

// None would fall through to Right, so callers rule it out before they push a direction.
MenuAction Gamepad::ToAction(Direction direction) {
  switch (direction) {
    case Direction::Up:
      return MenuAction::Up;
    case Direction::Down:
      return MenuAction::Down;
    case Direction::Left:
      return MenuAction::Left;
    default:
      return MenuAction::Right;
  }
}

Gamepad::Direction Gamepad::DirectionOf(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Direction::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Direction::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Direction::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Direction::Right;
    default:
      return Direction::None;
  }
}

// Recording the direction as held lets the Update after a d-pad event see it as already handled
// and wait for the repeat time.
void Gamepad::PushDirection(Direction direction, double nowSeconds, double wait) {
  held_ = direction;
  frame_.menu.push_back(ToAction(direction));
  nextRepeat_ = nowSeconds + wait;
}

Gamepad::Gamepad() {
  // The subsystem is started only if nobody else has done so, and subsystem_ remembers whether
  // this object must shut it down.
  if ((SDL_WasInit(SDL_INIT_GAMECONTROLLER) & SDL_INIT_GAMECONTROLLER) == 0)
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Controllers plugged in before the start also arrive as added events; Open dedupes.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

Gamepad::~Gamepad() {
  // Controllers are closed before the subsystem that owns them goes away.
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepad::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // Device indices shift as controllers come and go, so the stable instance id is what identifies
  // one that is already open.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* c : controllers_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
  if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) controllers_.push_back(c);
}

void Gamepad::Close(SDL_JoystickID id) {
  auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](SDL_GameController* c) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
  });
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(*it);
  controllers_.erase(it);
  frame_.disconnected = true;
}

std::string Gamepad::Name() const {
  if (controllers_.empty()) return {};
  const char* name = SDL_GameControllerName(controllers_.front());
  // SDL may return null for the name, which a std::string must not be built from.
  return name ? name : "game controller";
}

bool Gamepad::HandleEvent(const SDL_Event& event, double nowSeconds) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one it is an instance id,
      // hence the different parameters of Open and Close.
      Open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN: {
      const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
      OnButton(button);
      // A d-pad press moves the focus at once (also a tap that is already over);
      // holding it repeats from now on.
      if (const Direction d = DirectionOf(button); d != Direction::None)
        PushDirection(d, nowSeconds, kRepeatDelay);
      return true;
    }
    // Releases need no bookkeeping, because Update polls what is still held.
    case SDL_CONTROLLERBUTTONUP:
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // Only the right trigger is taken from axis events; the sticks are read in Update.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) OnTrigger(AxisUnit(event.caxis.value));
      return true;
    default:
      return false;
  }
}

void Gamepad::OnButton(SDL_GameControllerButton button) {
  GamepadFrame& f = frame_;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      f.menu.push_back(MenuAction::Activate);
      break;
    case SDL_CONTROLLER_BUTTON_B:
      f.menu.push_back(MenuAction::Back);
      break;
    case SDL_CONTROLLER_BUTTON_Y:
      f.options = true;
      // Steps add up until Consume, so a left and a right press within one frame cancel out.
      f.weaponStep += 1;
      break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      f.grenade = true;
      f.menu.push_back(MenuAction::Previous);
      break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      f.healthPack = true;
      f.menu.push_back(MenuAction::Next);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      f.weaponStep -= 1;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      f.weaponStep += 1;
      break;
    case SDL_CONTROLLER_BUTTON_START:
    case SDL_CONTROLLER_BUTTON_BACK:
      f.pause = true;
      break;
    default:
      break;
  }
}

void Gamepad::OnTrigger(float value) {
  // Between the two thresholds the state holds: 0.6 fires, 0.4 and then 0.7 do nothing, and 0.2
  // arms the trigger for the next pull.
  if (!triggerDown_ && value > kTriggerPull) {
    triggerDown_ = true;
    frame_.fire = true;
  } else if (triggerDown_ && value < kTriggerRelease) {
    triggerDown_ = false;
  }
}

// A pressed d-pad wins over its own controller's stick; otherwise the stick pushed furthest on any
// controller decides.
Gamepad::Direction Gamepad::HeldDirection() const {
  glm::vec2 stick{0.f};
  for (SDL_GameController* c : controllers_) {
    auto pressed = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
    if (pressed(SDL_CONTROLLER_BUTTON_DPAD_UP)) return Direction::Up;
    if (pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) return Direction::Down;
    if (pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) return Direction::Left;
    if (pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) return Direction::Right;
    const glm::vec2 s{AxisUnit(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX)),
                      AxisUnit(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY))};
    if (glm::length(s) > glm::length(stick)) stick = s;
  }
  if (std::max(std::abs(stick.x), std::abs(stick.y)) < kMenuStick) return Direction::None;
  // The raw axis is negative upwards, and a tie goes to the vertical. A stick at (0.6, -0.7)
  // passes the threshold and gives Up.
  if (std::abs(stick.y) >= std::abs(stick.x)) return stick.y < 0.f ? Direction::Up : Direction::Down;
  return stick.x < 0.f ? Direction::Left : Direction::Right;
}

void Gamepad::Update(double nowSeconds) {
  glm::vec2 move{0.f}, look{0.f};
  bool run = false;
  for (SDL_GameController* c : controllers_) {
    auto axis = [c](SDL_GameControllerAxis a) { return AxisUnit(SDL_GameControllerGetAxis(c, a)); };
    const glm::vec2 m =
        ShapeStick({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)}, kMoveStick);
    const glm::vec2 l =
        ShapeStick({axis(SDL_CONTROLLER_AXIS_RIGHTX), axis(SDL_CONTROLLER_AXIS_RIGHTY)}, kLookStick);
    // The longest stick wins rather than the sum, so two controllers together cannot move faster
    // than one.
    if (glm::length(m) > glm::length(move)) move = m;
    if (glm::length(l) > glm::length(look)) look = l;
    run = run || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_LEFTSTICK) != 0;
  }
  frame_.move = move;
  frame_.look = look;
  frame_.run = run;

  const Direction d = HeldDirection();
  if (d == Direction::None) {
    held_ = Direction::None;
  } else if (d != held_) {
    PushDirection(d, nowSeconds, kRepeatDelay);
  } else if (nowSeconds >= nextRepeat_) {
    // The next repeat counts from now, not from the missed due time, so a long frame adds one step
    // and no burst. Held from 10.0 s, a direction repeats at about 10.4 and 10.52.
    PushDirection(d, nowSeconds, kRepeatEvery);
  }
}

// The trigger and held-direction state is left alone, so a trigger still held down does not fire
// again after the frame is cleared.
void Gamepad::Consume() {
  GamepadFrame& f = frame_;
  f.fire = f.grenade = f.healthPack = f.pause = f.options = f.disconnected = false;
  f.weaponStep = 0;
  f.menu.clear();
}

}  // namespace centurion::desktop
