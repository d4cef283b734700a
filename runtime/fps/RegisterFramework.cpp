/*
 * Hands one registry to the static Register of each component class in turn; names and fields are
 * left to those functions, so a class added to the framework needs its own Register and a call
 * here.
 */
#include "runtime/fps/RegisterFramework.h"

#include "runtime/fps/CameraControlImpl.h"
#include "runtime/fps/EnemyAIImpl.h"
#include "runtime/fps/FPSPlayer.h"
#include "runtime/fps/MissionDifficulty.h"
#include "runtime/fps/NPCSpawner.h"
#include "runtime/fps/PlayerWeaponsImpl.h"
#include "runtime/fps/SmoothMouseLook.h"
#include "runtime/fps/WeaponBehavior.h"

namespace centurion::rt {

void RegisterFramework(Registry& registry) {
  FPSPlayer::Register(registry);
  CameraControlImpl::Register(registry);
  PlayerWeaponsImpl::Register(registry);
  WeaponBehavior::Register(registry);
  SmoothMouseLook::Register(registry);
  EnemyAIImpl::Register(registry);
  NPCSpawner::Register(registry);
  MissionDifficulty::Register(registry);
}

}  // namespace centurion::rt
