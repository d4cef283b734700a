#pragma once
// What the one-time shop items (the guns and gear item 1) share: the price text and
// the switch to the owned display. The owned display hides the buy button's whole
// object, found in the scene tree that holds the item, then shows the owned marker
// and hides the price display and the lock overlay, in that order. Missing references
// are skipped so a half-wired item never crashes the shop.

#include <cstdint>
#include <string>

#include "platform/GameObject.h"
#include "platform/Widgets.h"

namespace centurion {

// "Price: " followed by the price in plain decimal.
std::string PriceText(std::int32_t price);

// The object under from's root whose button is button, or nullptr.
GameObject* FindButtonOwner(const GameObject& from, const Button* button);

void ShowOwnedDisplay(const GameObject& item, const Button* buyButton, GameObject* equipText,
                      GameObject* priceTextDisplay, GameObject* lockPanal);

}  // namespace centurion
