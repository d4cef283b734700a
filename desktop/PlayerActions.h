#pragma once
// What a player's mouse does to a widget, through the same path as the driver's
// `press` and `set`: only an object that is active in the hierarchy and a widget
// that is interactable take it; a button runs all its listeners (ButtonImpl::Click);
// sliders, toggles and dropdowns are set like a player (clamped, notifying only on
// a real change). Each returns whether the input was taken.

#include "runtime/Object.h"

namespace centurion::desktop {

struct PlayerActions {
  static bool Press(rt::Object& object);
  static bool SetSlider(rt::Object& object, float value);
  static bool SetToggle(rt::Object& object, bool on);
  static bool SetDropdown(rt::Object& object, int index);
};

}  // namespace centurion::desktop
