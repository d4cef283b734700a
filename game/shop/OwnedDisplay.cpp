/*
 * Builds the price text and switches an item to its owned look. A component holds only a Button
 * pointer, so ShowOwnedDisplay climbs to the root of the item's tree and searches down for the
 * object carrying that button.
 */
#include "game/shop/OwnedDisplay.h"

#include "platform/Services.h"

namespace centurion {
namespace {

// Depth first, an object before its children, and the first match ends the search. The button must
// not be null here, or an object without one would match.
GameObject* FindIn(GameObject& object, const Button* button) {
  if (object.button() == button) return &object;
  for (GameObject* child : object.children())
    if (GameObject* found = FindIn(*child, button)) return found;
  return nullptr;
}

}  // namespace

std::string PriceText(std::int32_t price) { return "Price: " + std::to_string(price); }

GameObject* FindButtonOwner(const GameObject& from, const Button* button) {
  if (!button) return nullptr;
  const GameObject* root = &from;
  while (root->parent()) root = root->parent();
  // The search changes nothing; the cast only lets the caller deactivate the object it gets back.
  return FindIn(const_cast<GameObject&>(*root), button);
}

void ShowOwnedDisplay(const GameObject& item, const Button* buyButton, GameObject* equipText,
                      GameObject* priceTextDisplay, GameObject* lockPanal) {
  if (GameObject* buttonObject = FindButtonOwner(item, buyButton)) {
    buttonObject->SetActive(false);
  } else if (buyButton) {
    // Reached only for a button that is set but not found; the remaining switches below still
    // happen.
    LogError(item.path() + ": the buy button's object is not in the item's scene tree");
  }
  if (equipText) equipText->SetActive(true);
  if (priceTextDisplay) priceTextDisplay->SetActive(false);
  if (lockPanal) lockPanal->SetActive(false);
}

}  // namespace centurion
