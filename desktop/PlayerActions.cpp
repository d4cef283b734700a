#include "desktop/PlayerActions.h"

namespace centurion::desktop {

bool PlayerActions::Press(rt::Object& object) {
  rt::ButtonImpl* button = object.buttonImpl();
  if (!button || !object.activeInHierarchy() || !button->interactable()) return false;
  button->Click();
  return true;
}

bool PlayerActions::SetSlider(rt::Object& object, float value) {
  rt::SliderImpl* slider = object.sliderImpl();
  if (!slider || !object.activeInHierarchy() || !slider->interactable()) return false;
  slider->SetValue(value);
  return true;
}

bool PlayerActions::SetToggle(rt::Object& object, bool on) {
  rt::ToggleImpl* toggle = object.toggleImpl();
  if (!toggle || !object.activeInHierarchy() || !toggle->interactable()) return false;
  toggle->SetIsOn(on);
  return true;
}

bool PlayerActions::SetDropdown(rt::Object& object, int index) {
  rt::DropdownImpl* dropdown = object.dropdownImpl();
  if (!dropdown || !object.activeInHierarchy() || !dropdown->interactable()) return false;
  dropdown->SetValue(index);
  return true;
}

}  // namespace centurion::desktop
