/*
 * Moves the popup upwards each frame and schedules its hiding through WaitndDestroy, which also
 * returns it to the position that Start recorded.
 */
#include "game/mission/EnemyKilled_ScorePopup.h"

#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {

void EnemyKilled_ScorePopup::Start() {
  if (popUPpanal) popUPpanal->SetActive(true);
  startpoint = gameObject().position();
  StartCoroutine(WaitndDestroy());
}

void EnemyKilled_ScorePopup::Update() {
  GameObject& self = gameObject();
  // Scaling by frame time keeps the pace independent of frame rate: at speed 90 a frame of 0.02 s
  // moves it 1.8 units.
  self.SetPosition(self.position() + self.up() * (engine().DeltaTime() * static_cast<float>(speed)));
  StartCoroutine(WaitndDestroy());
}

Routine EnemyKilled_ScorePopup::WaitndDestroy() {
  co_await WaitForSeconds(destroyTime);
  // Moved back before the panel goes inactive, so the next rise begins from the same place.
  gameObject().SetPosition(startpoint);
  if (popUPpanal) popUPpanal->SetActive(false);
}

void EnemyKilled_ScorePopup::Register(Registry& registry) {
  registry.Class<EnemyKilled_ScorePopup>("EnemyKilled_ScorePopup")
      .Field("popUPpanal", &EnemyKilled_ScorePopup::popUPpanal)
      .Field("destroyTime", &EnemyKilled_ScorePopup::destroyTime)
      .Field("speed", &EnemyKilled_ScorePopup::speed)
      .Field("startpoint", &EnemyKilled_ScorePopup::startpoint)
      .Operation("WaitndDestroy", &EnemyKilled_ScorePopup::WaitndDestroy);
}

}  // namespace centurion
