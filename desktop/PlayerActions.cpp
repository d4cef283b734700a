/*
 * Applies a player's input to a widget: each setter looks up the widget part it needs and refuses
 * when that is missing or the player cannot use it. True means the input was taken, even if the
 * value was already the same.
 */
#include "desktop/PlayerActions.h"

#include "runtime/PlayerInput.h"

namespace centurion::desktop {

bool PlayerActions::Press(rt::Object& object) { return rt::PressAsPlayer(object); }

bool PlayerActions::SetSlider(rt::Object& object, float value) {
  rt::SliderImpl* slider = object.sliderImpl();
  if (!slider || !rt::PlayerCanUse(object, *slider)) return false;
  slider->SetValue(value);
  return true;
}

bool PlayerActions::SetToggle(rt::Object& object, bool on) {
  rt::ToggleImpl* toggle = object.toggleImpl();
  if (!toggle || !rt::PlayerCanUse(object, *toggle)) return false;
  toggle->SetIsOn(on);
  return true;
}

bool PlayerActions::SetDropdown(rt::Object& object, int index) {
  rt::DropdownImpl* dropdown = object.dropdownImpl();
  if (!dropdown || !rt::PlayerCanUse(object, *dropdown)) return false;
  dropdown->SetValue(index);
  return true;
}

}  // namespace centurion::desktop
