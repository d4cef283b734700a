/*
 * Relays a hit on one body part to the enemy's CharacterDamage, then decides whether a player's
 * hit was a killing head shot. That decision compares the enemy's hit points before and after the
 * relayed call, so the order of steps in ApplyDamage matters. A counted head shot plays the part's
 * clip, may start bullet time, and updates the counter and pop-up that LevelManager holds as
 * statics.
 */
#include "game/mission/LocationDamage.h"

#include "game/mission/CharacterDamage.h"
#include "game/mission/LevelManager.h"
#include "game/state/Saturating.h"
#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {

void LocationDamage::Awake() {
  myTransform = &gameObject();
  thisRigidBody = &gameObject();
}

// Re-arms the part, so an enemy that is enabled again can yield another head shot.
void LocationDamage::OnEnable() { headShotState = false; }

void LocationDamage::ApplyDamage(float damage, Vec3 attackDir, Vec3 attackerPos, GameObject* attacker,
                                 bool isPlayer, bool isExplosion) {
  CharacterDamage* enemy = AIComponent ? AIComponent->gameObject().GetComponent<CharacterDamage>() : nullptr;
  if (!enemy) {
    LogInfo(
        "<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI script "
        "component, "
        "please set reference in inspector.");
    return;
  }
  if (!isPlayer) {
    enemy->ApplyDamage(damage, attackDir, attackerPos, attacker, false, isExplosion, thisRigidBody,
                       damageForce);
    return;
  }
  // Must be read before the damage goes in: afterwards a fresh kill and a hit on a dead enemy look
  // the same.
  const bool wasAlive = enemy->hitPoints > 0.f;
  // Only the player's damage is scaled: with a multiplier of 3, the player's 20 arrives as 60,
  // another attacker's 20 as 20.
  enemy->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, true, isExplosion,
                     thisRigidBody, damageForce);

  // Only the hit that kills counts as a head shot: a dead enemy's head counts nothing.
  const Vec3 here = myTransform ? myTransform->position() : gameObject().position();
  // The negated comparison also turns away a NaN distance, which a plain test for 10000 or more
  // would let through.
  if (headShot.empty() || headShotState || !wasAlive || enemy->hitPoints > 0.f ||
      !(Distance(here, attackerPos) < 10000.f) || isExplosion)
    return;
  engine().PlayClipAtPoint(headShot.name, here, 0.6f);
  if (sloMoKillChance >= engine().RandomValue()) {
    // Without a camera or player only the bullet time is skipped; the head shot still counts
    // below.
    CameraControl* camera = services().fps ? fps().MainCameraControl() : nullptr;
    if (FpsPlayer* player = camera ? camera->player() : nullptr) player->ActivateBulletTime(sloMoTime);
  }
  headShotState = true;
  LevelManager::HeadShots = SaturatingAdd(LevelManager::HeadShots, 1);
  if (LevelManager::HeadShotPopUP1) LevelManager::HeadShotPopUP1->SetActive(true);
}

void LocationDamage::Register(Registry& registry) {
  registry.Class<LocationDamage>("LocationDamage")
      .Field("AIComponent", &LocationDamage::AIComponent)
      .Field("damageMultiplier", &LocationDamage::damageMultiplier)
      .Field("damageForce", &LocationDamage::damageForce)
      .Field("headShot", &LocationDamage::headShot)
      .Field("headShotState", &LocationDamage::headShotState)
      .Field("sloMoKillChance", &LocationDamage::sloMoKillChance)
      .Field("sloMoTime", &LocationDamage::sloMoTime)
      .Field("myTransform", &LocationDamage::myTransform)
      .Field("thisRigidBody", &LocationDamage::thisRigidBody);
}

}  // namespace centurion
