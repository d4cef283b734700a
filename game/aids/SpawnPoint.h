#pragma once
// Creates the player from the template "FPS Main_Player" when the mission scene
// starts. Missions 1 to 100 share the 25 start positions of spawnLocations
// (mission m starts at element (m - 1) mod 25, by the level-name rule); any other
// level name starts the player at a random active object tagged "SpawnPoint",
// gathered when this component is created. The player always gets the identity
// rotation. A missing template, start element or marker is one error line and no
// player.

#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace centurion {

class Registry;

class SpawnPoint : public Component {
 public:
  std::vector<GameObject*> spawnLocations;
  std::vector<GameObject*> spawnLocationsUnlimited;
  const ObjectTemplate* player = nullptr;
  GameObject* spawnPositon = nullptr;

  void Awake() override;
  void Start() override;

  // Chooses the start object and creates a player there (each call one more).
  void SpawnPlayer();

  static void Register(Registry& registry);
};

}  // namespace centurion
