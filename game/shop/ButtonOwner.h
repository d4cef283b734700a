#pragma once
// Finds the scene object that carries a given button widget. Shop items hold their
// buy button as a widget reference but hide the button's whole object once the item
// is owned; the object is looked up in the scene tree that holds the item itself.

#include "platform/GameObject.h"
#include "platform/Widgets.h"

namespace centurion {

// The object under from's root whose button is button, or nullptr.
GameObject* FindButtonOwner(const GameObject& from, const Button* button);

}  // namespace centurion
