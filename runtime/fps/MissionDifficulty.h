#pragma once
// How much harder the enemies of a mission are than the spawner groups' own
// numbers, climbing with the mission number: each figure runs from its value at
// mission 1 to its value at mission 100, along (n - 1) / 99 raised to `curve`
// (above 1 the climb starts slowly and steepens late). A scene that is not a
// numbered mission plays at the mission-1 values.
//
// It sits on an ancestor of the spawners (the mission scene's "Spawners"); the
// spawners read it for every enemy they create and for every spawn interval.

#include "platform/Registry.h"

namespace centurion::rt {

// Factors on an enemy and a spawner; 1 changes nothing.
struct DifficultyFactors {
  float accuracy = 1.f;   // on the enemy's hitChance (the result capped at 1)
  float damage = 1.f;     // on the enemy's attackDamage
  float reaction = 1.f;   // on the enemy's reactionTime
  float hitPoints = 1.f;  // on the enemy's hit points
  float spawnRate = 1.f;  // spawns per second; the spawn interval is divided by it
};

class MissionDifficulty final : public Component {
 public:
  float accuracyAtFirst = 1.f;
  float accuracyAtLast = 1.f;
  float damageAtFirst = 1.f;
  float damageAtLast = 1.f;
  float reactionAtFirst = 1.f;
  float reactionAtLast = 1.f;
  float hitPointsAtFirst = 1.f;
  float hitPointsAtLast = 1.f;
  float spawnRateAtFirst = 1.f;
  float spawnRateAtLast = 1.f;
  float curve = 1.f;

  // The factors at a mission number (1..100; anything else reads as 1).
  DifficultyFactors At(int missionNumber) const;
  // The factors of the level the level service has loaded.
  DifficultyFactors Current() const;

  static void Register(Registry& r);
};

// The factors for an object of the scene: those of the nearest MissionDifficulty
// among its ancestors (itself included), or all 1 without one.
DifficultyFactors DifficultyFor(const GameObject& object);

}  // namespace centurion::rt
