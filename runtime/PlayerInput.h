#pragma once
// The one rule for input "as a player would", asked by everything that presses or
// sets a widget on a player's behalf: the driver's `press` and `set`, the campaign
// bot, the window's mouse and the tests.
//
// A player can use a widget only while its object is active in the hierarchy and
// the widget is interactable:
// - an object that is not active in the hierarchy is not on screen (a closed panel,
//   the view of another tab, a button under a hidden parent), so no finger reaches it;
// - a widget that is not interactable is one the game has greyed out on purpose (a
//   gun the player cannot afford yet, a locked mission), and its listeners must not
//   run however the input arrives.
// A tool that pressed regardless would exercise a game no player can play and pass
// on faults a player would meet, so none of them decides this for itself.

#include "runtime/Object.h"

namespace centurion::rt {

// Why a player could not use widget on object now, as the words after "is" ("not
// active in the hierarchy", "not interactable"); nullptr when they could.
template <class Widget>
const char* WhyPlayerCannotUse(const Object& object, const Widget& widget) {
  if (!object.activeInHierarchy()) return "not active in the hierarchy";
  if (!widget.interactable()) return "not interactable";
  return nullptr;
}

template <class Widget>
bool PlayerCanUse(const Object& object, const Widget& widget) {
  return WhyPlayerCannotUse(object, widget) == nullptr;
}

// The widget a player works an object through: its button, else its slider, its toggle
// or its dropdown (an object with two is seen, drawn and used as the first).
enum class PlayerWidget { None, Button, Slider, Toggle, Dropdown };
PlayerWidget PlayerWidgetOf(const Object& object);

// Whether a player could use object's widget (PlayerWidgetOf) now; false without one.
// Every screen that shows widgets asks this for whether one takes input (the window
// adds only what is its own: beneath a modal screen nothing does).
bool PlayerCanUseWidget(const Object& object);

// True when object has a button that a player could press now.
bool PlayerCanPress(const Object& object);

// Presses object's button as a player would, running all its listeners; false, and
// nothing runs, when PlayerCanPress is false.
bool PressAsPlayer(Object& object);

}  // namespace centurion::rt
