#pragma once
// A simple enemy reaction on the enemy's root object, next to the game's damage
// component. While the AI is on and the enemy alive: it turns on the player once
// the player is within sight (or on whoever hit it), closes in to attack range and,
// reactionTime seconds after it took its target, hurts the player every
// attackInterval seconds with chance hitChance, drawn from the simulation's random
// stream. It holds its fire for the first holdFireSeconds of the scene, while the
// mission fades in and the player cannot yet see it. It never moves while the time
// scale is 0.
//
// At death it stops, may start the player's slow motion for a player kill
// (sloMoDeathChance, drawn from the game's random source only when above 0), lies
// as a body and is removed bodyRemoveTime seconds later.

#include <cstdint>

#include "platform/Fps.h"
#include "platform/Registry.h"

namespace centurion::rt {

class EnemyAIImpl final : public EnemyAI {
 public:
  std::int32_t id = 0;
  std::int32_t spawnerId = 0;
  float speed = 3.f;
  float sightRange = 30.f;
  float attackRange = 2.5f;
  float attackDamage = 8.f;
  float attackInterval = 1.5f;
  float hitChance = 0.7f;
  float reactionTime = 1.5f;
  float holdFireSeconds = 0.f;
  float sloMoDeathChance = 0.f;
  float sloMoDeathTime = 0.9f;
  float bodyRemoveTime = 10.f;
  GameObject* target = nullptr;
  bool dead = false;
  Vec3 lastAttackerPos;
  Vec3 lastAttackDir;
  bool lastAttackExplosion = false;
  float lastAttackTime = -1.f;
  std::int32_t attacksLanded = 0;

  ~EnemyAIImpl() override;
  void Awake() override;
  void Update() override;

  // --- EnemyAI ---
  void OnHit(Vec3 attackerPos, GameObject* attacker, bool isPlayer) override;
  void RecordAttack(Vec3 attackDir, Vec3 attackerPos, bool isExplosion) override;
  void StopVoice() override;
  void Die(bool killedByPlayer, Vec3 attackDir, GameObject* hitBody, float bodyForce) override;

  // Hit points of the enemy's damage component (0 without one).
  float HitPoints() const {
    if (!damage_) damage_ = gameObject().GetComponent<EnemyDamage>();
    return damage_ ? damage_->HitPoints() : 0.f;
  }
  bool alive() const { return !dead && HitPoints() > 0.f; }

  static void Register(Registry& r);

 private:
  void TakeTarget(GameObject* newTarget);
  void FaceTowards(Vec3 point);
  void RemoveBody();
  float attackTimer_ = 0.f;
  bool registered_ = false;
  // The damage component beside it, found once: it lives exactly as long as this one,
  // and the frame asks for the hit points of every enemy many times.
  mutable const EnemyDamage* damage_ = nullptr;
};

}  // namespace centurion::rt
