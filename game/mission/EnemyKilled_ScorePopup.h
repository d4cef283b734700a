#pragma once
// The kill popup's rise-and-hide cycle. While active it rises along its own up
// axis by speed units per second and starts a hide routine every frame; each hide
// routine waits destroyTime seconds of game time, puts the popup back at its start
// point and deactivates popUPpanal. Deactivating ends every waiting hide routine,
// so a popup activated again rises afresh and hides destroyTime seconds after that
// activation. While the time scale is 0 it neither moves nor hides.

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace centurion {

class Registry;

class EnemyKilled_ScorePopup : public Component {
 public:
  GameObject* popUPpanal = nullptr;
  float destroyTime = 5.f;
  std::int32_t speed = 90;

 private:
  Vec3 startpoint;

 public:
  void Start() override;
  void Update() override;

  Routine WaitndDestroy();

  static void Register(Registry& registry);
};

}  // namespace centurion
