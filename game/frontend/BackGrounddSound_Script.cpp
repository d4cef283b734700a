/*
 * Lets one music component claim a static slot and removes the objects of later ones. The slot is
 * a pointer paired with a life token, and the two are set and cleared together.
 */
#include "game/frontend/BackGrounddSound_Script.h"

#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {

// The comparison matters because a rejected duplicate is destroyed too, and it must not clear the
// survivor's entry.
BackGrounddSound_Script::~BackGrounddSound_Script() {
  // The registry exposes the static field; it must never show a freed component.
  if (instance == this) instance = nullptr;
}

void BackGrounddSound_Script::Awake() {
  BackGrounddSound_Script* survivor = Instance();
  if (survivor && survivor != this) {
    // Returns without claiming the slot, so the survivor stays registered while this object goes
    // away.
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
  instanceLife_ = lifeToken();
  engine().DontDestroyOnLoad(gameObject());
}

BackGrounddSound_Script* BackGrounddSound_Script::Instance() {
  return instanceLife_.expired() ? nullptr : instance;
}

void BackGrounddSound_Script::ResetStatics() {
  instance = nullptr;
  instanceLife_.reset();
}

void BackGrounddSound_Script::Register(Registry& r) {
  r.Class<BackGrounddSound_Script>("BackGrounddSound_Script")
      .StaticField("instance", &BackGrounddSound_Script::instance)
      .StaticOperation("Instance", &BackGrounddSound_Script::Instance);
}

}  // namespace centurion
