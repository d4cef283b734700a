/*
 * Turns SDL controller events and polled stick positions into one GamepadFrame that every open
 * controller feeds. HandleEvent opens and closes devices and records presses, while Update
 * overwrites the sticks and the run flag and repeats a held menu direction. One-time input gathers
 * in the frame until Consume clears it. Events must come before Update in a poll: a d-pad press
 * sets held_ and the repeat time, so Update sees the same direction still held and does not queue
 * it twice.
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

// The axes of a stick (x right, y down), or of a trigger (x alone).
struct Axes {
  SDL_GameControllerAxis x = SDL_CONTROLLER_AXIS_INVALID, y = SDL_CONTROLLER_AXIS_INVALID;
};
Axes AxesOf(PadStick stick) {
  switch (stick) {
    case PadStick::Left:
      return {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY};
    case PadStick::Right:
      return {SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY};
    case PadStick::RightTrigger:
      return {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_CONTROLLER_AXIS_INVALID};
    case PadStick::None:
      break;
  }
  return {};
}

// A trigger has no y axis and None has neither, so both read as a centred stick.
glm::vec2 StickAt(SDL_GameController* c, PadStick stick) {
  const Axes axes = AxesOf(stick);
  if (axes.x == SDL_CONTROLLER_AXIS_INVALID || axes.y == SDL_CONTROLLER_AXIS_INVALID) return {0.f, 0.f};
  return {AxisUnit(SDL_GameControllerGetAxis(c, axes.x)), AxisUnit(SDL_GameControllerGetAxis(c, axes.y))};
}

// Whether a button bound to the action (as a button) is held on the controller.
bool HeldFor(SDL_GameController* c, Action action) {
  for (const ControlRow& row : Controls())
    for (const PadBinding& p : row.pad)
      if (p.stick == PadStick::None && p.effect.action == action &&
          SDL_GameControllerGetButton(c, p.button) != 0)
        return true;
  return false;
}

}  // namespace

// The default stands for Right, but None would land there too, so callers must rule None out
// first.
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

Gamepad::Direction Gamepad::DirectionOf(const Effect& effect) {
  // The value is a MenuAction only when the action is Menu. Menu actions that are not directions
  // give None, so HandleEvent passes them to Apply and they never repeat.
  if (effect.action != Action::Menu) return Direction::None;
  switch (static_cast<MenuAction>(effect.value)) {
    case MenuAction::Up:
      return Direction::Up;
    case MenuAction::Down:
      return Direction::Down;
    case MenuAction::Left:
      return Direction::Left;
    case MenuAction::Right:
      return Direction::Right;
    default:
      return Direction::None;
  }
}

void Gamepad::PushDirection(Direction direction, double nowSeconds, double wait) {
  held_ = direction;
  frame_.menu.push_back(ToAction(direction));
  // Counted from now and not from the time that was due, so a late frame gives one repeat and no
  // burst.
  nextRepeat_ = nowSeconds + wait;
}

Gamepad::Gamepad() {
  // subsystem_ is set only when this object started the subsystem itself, so the destructor does
  // not shut down one that was already running.
  if ((SDL_WasInit(SDL_INIT_GAMECONTROLLER) & SDL_INIT_GAMECONTROLLER) == 0)
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Controllers plugged in before the start also arrive as added events; Open dedupes.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

Gamepad::~Gamepad() {
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepad::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // A device index can shift as controllers come and go; the instance id stays the same while the
  // device is connected, so duplicates are found by id.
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
  // Gives a nameless controller a text of its own, since an empty result means that none is
  // connected.
  return name ? name : "game controller";
}

bool Gamepad::HandleEvent(const SDL_Event& event, double nowSeconds) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      // For a removal SDL gives the instance id here, whereas for an addition it gives the device
      // index.
      Close(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      for (const Effect& effect : PadEffects(static_cast<SDL_GameControllerButton>(event.cbutton.button))) {
        // A d-pad press moves the focus at once (also a tap that is already over);
        // holding it repeats from now on.
        if (const Direction d = DirectionOf(effect); d != Direction::None)
          PushDirection(d, nowSeconds, kRepeatDelay);
        else
          Apply(effect);
      }
      return true;
    case SDL_CONTROLLERBUTTONUP:
      // A release needs no work: held buttons are read from the controller's state in Update.
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == AxesOf(StickFor(Action::Fire)).x) OnTrigger(AxisUnit(event.caxis.value));
      return true;
    default:
      return false;
  }
}

void Gamepad::Apply(const Effect& effect) {
  GamepadFrame& f = frame_;
  switch (effect.action) {
    case Action::Fire:
      f.fire = true;
      return;
    case Action::Reload:
      f.reload = true;
      return;
    case Action::Inventory:
      f.inventory = true;
      return;
    case Action::ChangeWeapon:
      f.weaponStep += effect.value;
      // Steps add up until Consume, so 1 followed by -1 leaves the weapon unchanged.
      return;
    case Action::Grenade:
      f.grenade = true;
      return;
    case Action::HealthPack:
      f.healthPack = true;
      return;
    case Action::Pause:
      f.pause = true;
      return;
    case Action::Menu:
      f.menu.push_back(static_cast<MenuAction>(effect.value));
      return;
    case Action::Settings:
      f.options = true;
      return;
    default:  // sticks and held buttons are read in Update
      return;
  }
}

// Readings of 0.6, 0.4, 0.55, 0.2 and 0.6 fire twice, at the first and the last. A pull that ends
// before Consume still leaves fire set, though fireHeld is false again.
void Gamepad::OnTrigger(float value) {
  if (!triggerDown_ && value > kTriggerPull) {
    triggerDown_ = true;
    frame_.fire = true;
  } else if (triggerDown_ && value < kTriggerRelease) {
    triggerDown_ = false;
  }
  frame_.fireHeld = triggerDown_;
}

// A held d-pad button on any controller wins over every stick; otherwise the stick pushed furthest
// decides.
Gamepad::Direction Gamepad::HeldDirection() const {
  glm::vec2 stick{0.f};
  for (SDL_GameController* c : controllers_) {
    for (const ControlRow& row : Controls())
      for (const PadBinding& p : row.pad)
        if (const Direction d = DirectionOf(p.effect); d != Direction::None && p.stick == PadStick::None &&
                                                       SDL_GameControllerGetButton(c, p.button) != 0)
          return d;
    const glm::vec2 s = StickAt(c, StickFor(Action::Menu));
    if (glm::length(s) > glm::length(stick)) stick = s;
  }
  // The larger axis is tested, not the length: a stick at (0.5, 0.5) is about 0.71 long but gives
  // no direction.
  if (std::max(std::abs(stick.x), std::abs(stick.y)) < kMenuStick) return Direction::None;
  // An exact diagonal counts as vertical, and negative y is up.
  if (std::abs(stick.y) >= std::abs(stick.x)) return stick.y < 0.f ? Direction::Up : Direction::Down;
  return stick.x < 0.f ? Direction::Left : Direction::Right;
}

void Gamepad::Update(double nowSeconds) {
  glm::vec2 move{0.f}, look{0.f};
  bool run = false;
  for (SDL_GameController* c : controllers_) {
    const glm::vec2 moveStick = StickAt(c, StickFor(Action::Move));
    // SDL's y points down and move's points forward, so it is negated here; look keeps y down.
    const glm::vec2 m = ShapeStick({moveStick.x, -moveStick.y}, kMoveStick);
    const glm::vec2 l = ShapeStick(StickAt(c, StickFor(Action::Look)), kLookStick);
    // The strongest stick wins instead of a sum, so two controllers together do not move the
    // player faster.
    if (glm::length(m) > glm::length(move)) move = m;
    if (glm::length(l) > glm::length(look)) look = l;
    run = run || HeldFor(c, Action::Run);
  }
  frame_.move = move;
  frame_.look = look;
  frame_.run = run;

  const Direction d = HeldDirection();
  if (d == Direction::None) {
    // Forgetting the direction makes the next push of it count as new, acting at once and with the
    // long delay again.
    held_ = Direction::None;
  } else if (d != held_) {
    PushDirection(d, nowSeconds, kRepeatDelay);
  } else if (nowSeconds >= nextRepeat_) {
    // A direction first seen at 10.0 s is due again at 10.4; if Update runs at 10.45, it repeats
    // then and is next due at 10.57.
    PushDirection(d, nowSeconds, kRepeatEvery);
  }
}

// Leaves fireHeld and the repeat state alone, so a trigger or direction held across the call does
// not count as a new press.
void Gamepad::Consume() {
  GamepadFrame& f = frame_;
  f.fire = f.reload = f.inventory = f.grenade = f.healthPack = f.pause = f.options = f.disconnected = false;
  f.weaponStep = 0;
  f.menu.clear();
}

}  // namespace centurion::desktop
