#pragma once
// One body part of an enemy. It passes every hit on to the enemy's
// CharacterDamage (reached through AIComponent), the player's with damageMultiplier,
// and counts a head shot: a player hit on a head part (one with a headShot sound)
// that finds the enemy at 0 hit points or below afterwards, from nearer than 10000
// units and not by an explosion. A part counts at most one head shot between two
// enablings.

#include "platform/Fps.h"
#include "platform/Math.h"
#include "platform/Widgets.h"

namespace centurion {

class Registry;

class LocationDamage : public BodyPartDamage {
 public:
  EnemyAI* AIComponent = nullptr;
  float damageMultiplier = 1.f;
  float damageForce = 2.75f;
  AudioClip headShot;

 private:
  bool headShotState = false;

 public:
  float sloMoKillChance = 0.f;
  float sloMoTime = 0.9f;

 private:
  GameObject* myTransform = nullptr;
  GameObject* thisRigidBody = nullptr;

 public:
  void Awake() override;
  void OnEnable() override;

  bool IsHeadPart() const override { return !headShot.empty(); }
  void ApplyDamage(float damage, Vec3 attackDir, Vec3 attackerPos, GameObject* attacker, bool isPlayer,
                   bool isExplosion) override;

  static void Register(Registry& registry);
};

}  // namespace centurion
