/*
 * Checks that the object has a button before applying the shared rule, and clicks only when both
 * hold.
 */
#include "runtime/PlayerInput.h"

namespace centurion::rt {

bool PlayerCanPress(const Object& object) {
  const ButtonImpl* button = object.buttonImpl();
  return button && PlayerCanUse(object, *button);
}

bool PressAsPlayer(Object& object) {
  if (!PlayerCanPress(object)) return false;
  object.buttonImpl()->Click();
  return true;
}

}  // namespace centurion::rt
