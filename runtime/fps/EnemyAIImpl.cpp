/*
 * Drives one enemy frame by frame: Update finds a target, turns to it, closes in and then rolls
 * for hits on the player. OnHit can switch the target between frames, and Die sets the flag that
 * makes both return early. They share attackTimer_, which TakeTarget refills and Update counts
 * down only within attack range of the player.
 */
#include "runtime/fps/EnemyAIImpl.h"

#include <algorithm>
#include <cmath>

#include "platform/Services.h"
#include "runtime/World.h"
#include "runtime/fps/FpsFrameworkImpl.h"

namespace centurion::rt {

EnemyAIImpl::~EnemyAIImpl() {
  // An enemy that never reached the framework in Awake has nothing to take back.
  if (registered_)
    if (FpsFrameworkImpl* framework = Framework()) framework->RemoveEnemy(this);
}

void EnemyAIImpl::Awake() {
  if (FpsFrameworkImpl* framework = Framework()) {
    id = framework->AddEnemy(this);
    registered_ = true;
  }
  // Covers a target assigned directly to the field before Awake, which does not pass through
  // TakeTarget.
  attackTimer_ = reactionTime;
}

void EnemyAIImpl::Update() {
  FpsFrameworkImpl* framework = Framework();
  // An enemy without a damage component has 0 hit points, so it counts as not alive and never
  // acts.
  if (!framework || !framework->aiEnabled() || !alive()) return;
  FpsPlayer* player = framework->MainPlayer();
  if (!player || player->health() <= 0.f) return;
  GameObject& playerObject = player->gameObject();
  const Vec3 here = gameObject().position();
  // Sight matters only while there is no target; one already taken is followed at any distance.
  if (!target && Distance(here, playerObject.position()) <= sightRange) TakeTarget(&playerObject);
  if (!target) return;
  // Must come before the target's position is read. Once cleared, the next Update can pick the
  // player again.
  if (!framework->world().IsLive(target)) {  // the target is gone
    target = nullptr;
    return;
  }
  const Vec3 goal = target->position();
  FaceTowards(goal);
  const float distance = Distance(here, goal);
  const float dt = engine().DeltaTime();
  if (distance > attackRange) {
    // Capped so the enemy stops at the edge of its range: at speed 3, a 0.1 s frame, distance 2.6
    // and range 2.5, it moves 0.1 instead of 0.3.
    const float step = std::min(speed * dt, distance - attackRange);
    gameObject().SetPosition(here + (goal - here) * (step / distance));
    return;
  }
  // Any other target is only followed and faced, and the attack timer stands still meanwhile.
  if (target != &playerObject) return;
  attackTimer_ -= dt;
  if (attackTimer_ > 0.f) return;
  if (engine().TimeSinceLevelLoad() < holdFireSeconds) {  // ready, but holding fire
    // Held at 0 so that waiting time does not pile up into a burst of attacks when the hold ends.
    attackTimer_ = 0.f;
    return;
  }
  // Added rather than assigned, so the overshoot carries over: a timer at -0.02 becomes 1.48 with
  // an interval of 1.5.
  attackTimer_ += attackInterval;
  if (framework->SimUniform() < hitChance) {
    ++attacksLanded;
    player->ApplyDamage(attackDamage);
  }
}

void EnemyAIImpl::OnHit(Vec3 attackerPos, GameObject* attacker, bool isPlayer) {
  FpsFrameworkImpl* framework = Framework();
  if (!framework || !framework->aiEnabled() || dead) return;
  FpsPlayer* player = framework->MainPlayer();
  // A named attacker takes precedence over the player flag; with neither, the target stays and the
  // enemy only turns.
  if (attacker)
    TakeTarget(attacker);
  else if (isPlayer && player)
    TakeTarget(&player->gameObject());
  FaceTowards(attackerPos);
}

void EnemyAIImpl::RecordAttack(Vec3 attackDir, Vec3 attackerPos, bool isExplosion) {
  lastAttackDir = attackDir;
  lastAttackerPos = attackerPos;
  lastAttackExplosion = isExplosion;
  lastAttackTime = engine().TimeSinceLevelLoad();
}

void EnemyAIImpl::StopVoice() {
  for (AudioSource* source : gameObject().audioSources()) source->Stop();
}

void EnemyAIImpl::Die(bool killedByPlayer, Vec3 attackDir, GameObject* hitBody, float bodyForce) {
  (void)attackDir;
  (void)hitBody;
  (void)bodyForce;  // the headless ragdoll has no physics to push
  // A second call would roll for slow motion again and schedule another removal.
  if (dead) return;
  dead = true;
  target = nullptr;
  // Drawn only when the chance can hit, so a zero chance leaves the game's random
  // source alone.
  if (killedByPlayer && sloMoDeathChance > 0.f && sloMoDeathChance >= engine().RandomValue()) {
    FpsFrameworkImpl* framework = Framework();
    if (FpsPlayer* player = framework ? framework->MainPlayer() : nullptr)
      player->ActivateBulletTime(sloMoDeathTime);
  }
  Invoke(&EnemyAIImpl::RemoveBody, bodyRemoveTime);
}

// A new target is first shot at only after the reaction time.
void EnemyAIImpl::TakeTarget(GameObject* newTarget) {
  // Repeated hits from the same attacker must not refill the timer, or steady fire would keep the
  // enemy from ever attacking.
  if (target == newTarget) return;
  target = newTarget;
  attackTimer_ = reactionTime;
}

// The turn about the up axis by the yaw whose cosine is z / r and sine x / r, from the
// half-angle identities: no angle is ever computed.
void EnemyAIImpl::FaceTowards(Vec3 point) {
  const Vec3 d = point - gameObject().position();
  // A point straight above, below or at the enemy gives no yaw and would divide zero by zero, so
  // the rotation is kept.
  if (d.x == 0.f && d.z == 0.f) return;
  const float cosYaw = d.z / std::sqrt(d.x * d.x + d.z * d.z);
  // For a point along +x, cosYaw is 0 and both halves are about 0.707, a quarter turn; along -x
  // only this sine changes sign. The max keeps a cosine rounded just past 1 from giving the root
  // of a negative number.
  const float halfSin = std::copysign(std::sqrt(std::max(0.f, 0.5f * (1.f - cosYaw))), d.x);
  const float halfCos = std::sqrt(std::max(0.f, 0.5f * (1.f + cosYaw)));
  gameObject().SetRotation(Quat{0.f, halfSin, 0.f, halfCos});
}

void EnemyAIImpl::RemoveBody() { engine().Destroy(gameObject()); }

void EnemyAIImpl::Register(Registry& r) {
  using E = EnemyAIImpl;
  // The attack timer, the registration flag and the cached damage component are not exposed here.
  r.Class<E>("EnemyAI").Fields(
      "id", &E::id, "spawnerId", &E::spawnerId, "speed", &E::speed, "sightRange", &E::sightRange,
      "attackRange", &E::attackRange, "attackDamage", &E::attackDamage, "attackInterval", &E::attackInterval,
      "hitChance", &E::hitChance, "reactionTime", &E::reactionTime, "holdFireSeconds", &E::holdFireSeconds,
      "sloMoDeathChance", &E::sloMoDeathChance, "sloMoDeathTime", &E::sloMoDeathTime, "bodyRemoveTime",
      &E::bodyRemoveTime, "target", &E::target, "dead", &E::dead, "lastAttackerPos", &E::lastAttackerPos,
      "lastAttackDir", &E::lastAttackDir, "lastAttackExplosion", &E::lastAttackExplosion, "lastAttackTime",
      &E::lastAttackTime, "attacksLanded", &E::attacksLanded);
}

}  // namespace centurion::rt
