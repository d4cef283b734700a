#pragma once
// The main camera's camera control, on the player's camera object: it knows the
// player above it and the weapon root below it. The framework's
// MainCameraControl() returns the first live one whose object is active.

#include "platform/Fps.h"
#include "platform/Registry.h"

namespace centurion::rt {

class CameraControlImpl final : public CameraControl {
 public:
  GameObject* weaponObj = nullptr;

  ~CameraControlImpl() override;
  void Awake() override;

  FpsPlayer* player() const override { return player_; }
  GameObject* weaponRoot() const override { return weaponObj; }

  static void Register(Registry& r);

 private:
  FpsPlayer* player_ = nullptr;
  bool registered_ = false;
};

}  // namespace centurion::rt
