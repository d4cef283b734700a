#pragma once
// The player's controls, in one table: every row is a line of the settings screen's
// Controls page (its caption) with the keys, mouse, gamepad and touch inputs that do
// it. The window's input code dispatches from the same table: InputCollector turns a
// key press, a mouse button or a wheel step into the effects bound to it and reads
// the held keys from it, Gamepad its buttons, sticks and trigger, TouchControls the
// named touch controls of data/touch/controls.json. So the page says what the game
// does. An input may be bound twice (Esc pauses a fight and leaves a menu): the
// window picks the fight's or the menu's effect by what shows.
//
// A new control is a row (or an input in a row) here, and a case where its action
// lands: InputCollector::Apply (keys and mouse), Gamepad::Apply, and TouchControls
// for a touch control.

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "desktop/MenuAction.h"

namespace centurion::desktop {

enum class Action {
  Move,  // held; value: a MoveWay
  Run,   // held
  Look,  // the mouse's motion, a stick, a drag
  Fire,  // a press: one shot; held, an automatic gun keeps firing
  Reload,
  ChangeWeapon,  // value: +1 the next weapon, -1 the previous one
  ChooseWeapon,  // value: the weapon slot from 0
  Grenade,
  HealthPack,
  Pause,
  Inventory,  // the fight's Inventory, with the mouse captured or not
  FreeMouse,
  Menu,  // value: a MenuAction, or -1 for a stick's every way
  Settings,
  Fullscreen,
};

enum class MoveWay { Forward, Back, Left, Right };

// What an input does: an action and the value that goes with it.
struct Effect {
  Action action;
  int value = 0;
};

struct KeyBinding {
  enum class Shift { Any, Without, With };
  SDL_Keycode key;
  Effect effect;
  Shift shift = Shift::Any;
};

enum class MouseInput { Motion, LeftButton, WheelUp, WheelDown };
struct MouseBinding {
  MouseInput input;
  Effect effect;
};

enum class PadStick { None, Left, Right, RightTrigger };
struct PadBinding {
  SDL_GameControllerButton button;  // SDL_CONTROLLER_BUTTON_INVALID for a stick
  Effect effect;
  PadStick stick = PadStick::None;
};

// A named control of the touch layout, or a gesture where TouchControls puts it
// ("stick": the left half, "drag": the right half, "tap": anywhere in a menu).
struct TouchBinding {
  std::string control;
  std::string shown;  // on the Controls page
  Effect effect;
};

struct ControlRow {
  std::string caption;
  std::vector<KeyBinding> keys;
  std::vector<MouseBinding> mouse;
  std::vector<PadBinding> pad;
  std::vector<TouchBinding> touch;
};

// The table, in the Controls page's order.
const std::vector<ControlRow>& Controls();

// What a key press does (shift: whether Shift is held); empty for an unbound key.
std::vector<Effect> KeyEffects(SDL_Keycode key, bool shift);
std::vector<Effect> MouseEffects(MouseInput input);
std::vector<Effect> PadEffects(SDL_GameControllerButton button);
// The stick or trigger bound to an action (the first), or PadStick::None.
PadStick StickFor(Action action);
// What tapping a named touch control does, or nothing for a name the table lacks.
std::vector<Effect> TouchEffects(std::string_view control);
// The driver's name of an action ("fire", "healthPack").
const char* ActionName(Action action);

// The Controls page's words for a row: the keys and mouse, the gamepad, the touch
// screen ("-" where nothing is bound).
struct ControlText {
  std::string caption, keys, pad, touch;
};
std::vector<ControlText> ControlTexts();

}  // namespace centurion::desktop
