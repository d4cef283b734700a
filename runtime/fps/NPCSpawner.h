#pragma once
// An enemy spawner, a child of one of the mission's spawner group objects. While its
// object is active in the hierarchy and the AI is on, it creates an enemy from
// enemyTemplate every spawnInterval seconds (with some jitter from the simulation's
// random stream), first after firstDelay, as long as fewer than maxAlive of its
// enemies are alive, the scene holds fewer than the framework's cap of alive
// enemies, and totalToSpawn (0: no limit) is not used up.
//
// The group's enemies differ from the template by the scales below (1: as the
// template says), and the mission's difficulty (MissionDifficulty) multiplies
// them and the spawn rate further.

#include <cstdint>
#include <string>

#include "platform/Registry.h"

namespace centurion::rt {

class NPCSpawner final : public Component {
 public:
  std::string enemyTemplate = "Enemy Soldier";
  std::int32_t maxAlive = 3;
  float spawnInterval = 6.f;
  float firstDelay = 2.f;
  std::int32_t totalToSpawn = 0;
  float spawnRadius = 2.f;
  float accuracyScale = 1.f;
  float damageScale = 1.f;
  float reactionScale = 1.f;
  float hitPointScale = 1.f;
  std::int32_t spawned = 0;
  std::int32_t id = 0;

  ~NPCSpawner() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Creates one enemy now, whatever the timer, the caps and the AI switch say; its
  // id, or 0 with an error line when the template is missing.
  std::int32_t Spawn();
  std::int32_t AliveCount() const;

  static void Register(Registry& r);

 private:
  void ApplyDifficulty(GameObject& enemy) const;
  float NextInterval() const;
  float timer_ = 0.f;
  bool registered_ = false;
};

}  // namespace centurion::rt
