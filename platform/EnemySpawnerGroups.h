#pragma once
// The mission's enemy spawner groups as the game's mission controller keeps them, one
// group per row of its mission table. The FPS framework's tools (the driver's spawn)
// take a spawner from the active group there; a scene without a controller that
// implements this falls back to the spawners' own parents.

#include <vector>

#include "platform/GameObject.h"

namespace centurion {

class EnemySpawnerGroups {
 public:
  virtual ~EnemySpawnerGroups() = default;
  // The groups in the table's order; an entry may be nullptr where the scene has none.
  virtual const std::vector<GameObject*>& spawnerGroups() const = 0;
};

}  // namespace centurion
