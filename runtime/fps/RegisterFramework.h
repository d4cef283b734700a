#pragma once
// Adds the FPS framework's component classes to the class registry, next to the
// game's: "FPSPlayer", "CameraControl", "PlayerWeapons", "WeaponBehavior",
// "SmoothMouseLook", "EnemyAI", "NPCSpawner".

#include "platform/Registry.h"

namespace centurion::rt {

void RegisterFramework(Registry& registry);

}  // namespace centurion::rt
