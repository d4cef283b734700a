/*
 * Climbs from the given object to the root, then searches the whole tree depth-first for the
 * button.
 */
#include "game/shop/ButtonOwner.h"

#include <vector>

namespace centurion {
namespace {

GameObject* FindIn(GameObject& object, const Button* button) {
  if (object.button() == button) return &object;
  for (GameObject* child : object.children())
    if (GameObject* found = FindIn(*child, button)) return found;
  return nullptr;
}

}  // namespace

GameObject* FindButtonOwner(const GameObject& from, const Button* button) {
  // Without this check, a null button would match the first object that carries no button.
  if (!button) return nullptr;
  const GameObject* root = &from;
  while (root->parent()) root = root->parent();
  return FindIn(const_cast<GameObject&>(*root), button);
}

}  // namespace centurion
