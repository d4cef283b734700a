/*
 * Finds which widget an object carries and asks PlayerCanUse whether the player may operate it. A
 * press passes the same test before the button is clicked.
 */
#include "runtime/PlayerInput.h"

namespace centurion::rt {

// The first match wins: an object with both a button and a slider counts as a button.
PlayerWidget PlayerWidgetOf(const Object& object) {
  if (object.buttonImpl()) return PlayerWidget::Button;
  if (object.sliderImpl()) return PlayerWidget::Slider;
  if (object.toggleImpl()) return PlayerWidget::Toggle;
  if (object.dropdownImpl()) return PlayerWidget::Dropdown;
  return PlayerWidget::None;
}

bool PlayerCanUseWidget(const Object& object) {
  switch (PlayerWidgetOf(object)) {
    case PlayerWidget::Button:
      return PlayerCanUse(object, *object.buttonImpl());
    case PlayerWidget::Slider:
      return PlayerCanUse(object, *object.sliderImpl());
    case PlayerWidget::Toggle:
      return PlayerCanUse(object, *object.toggleImpl());
    case PlayerWidget::Dropdown:
      return PlayerCanUse(object, *object.dropdownImpl());
    case PlayerWidget::None:
      break;
  }
  return false;
}

bool PlayerCanPress(const Object& object) {
  const ButtonImpl* button = object.buttonImpl();
  return button && PlayerCanUse(object, *button);
}

// False means nothing was clicked, either for want of a button or because it cannot be used now.
bool PressAsPlayer(Object& object) {
  if (!PlayerCanPress(object)) return false;
  object.buttonImpl()->Click();
  return true;
}

}  // namespace centurion::rt
