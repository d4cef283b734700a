/*
 * Links a camera to the nearest player at or above it and keeps it enrolled with the framework
 * until destruction.
 */
#include "runtime/fps/CameraControlImpl.h"

#include "runtime/fps/FpsFrameworkImpl.h"

namespace centurion::rt {

CameraControlImpl::~CameraControlImpl() {
  // A camera that never enrolled in Awake has nothing to remove.
  if (registered_)
    if (FpsFrameworkImpl* framework = Framework()) framework->RemoveCamera(this);
}

void CameraControlImpl::Awake() {
  // Stops at the first match; player_ stays null if no ancestor has one.
  for (GameObject* o = &gameObject(); o && !player_; o = o->parent()) player_ = o->GetComponent<FpsPlayer>();
  if (FpsFrameworkImpl* framework = Framework()) {
    framework->AddCamera(this);
    registered_ = true;
  }
}

void CameraControlImpl::Register(Registry& r) {
  r.Class<CameraControlImpl>("CameraControl")
      .Field("weaponObj", &CameraControlImpl::weaponObj)
      .ReadOnlyField("player", FieldType::Component,
                     [](const CameraControlImpl* c) { return Value{static_cast<Component*>(c->player_)}; });
}

}  // namespace centurion::rt
