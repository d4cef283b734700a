#pragma once
// The FPS framework as game code sees it: the player, its camera control, its
// weapons, the enemies' AI and the damage components the game supplies.
//
// The framework's components derive from the abstract classes below, so game code
// finds them with GetComponent / GetComponentInChildren like any other component.
// Where the framework calls into the game, the game supplies the implementation:
//   - CharacterDamage (an EnemyDamage) and LocationDamage (a BodyPartDamage) are the
//     game's; the framework's hit sources call them through these interfaces;
//   - a ScreenFade (platform/ScreenFade.h) on the fade overlay gets the player's
//     opening, death and restart fades;
//   - a ShotSpendHook, registered with FpsFramework::SetShotHook, takes over the
//     ammunition spend of shots of weapons without a magazine.
// Everything runs on the game thread.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Widgets.h"

namespace centurion {

class FpsWeapon;

// One gun of the gun table (the "guns" list of the templates file): what the fight,
// the simulator's bot and the shop's stat bars all read, so a gun handles the same
// wherever it is used. weaponNumber is the gun's number in the shop (1..6).
struct GunData {
  std::int32_t weaponNumber = 0;
  std::string name;
  float damage = 0.f;         // of one hit (of each pellet for a gun with several)
  std::int32_t pellets = 1;   // projectiles of one shot
  float fireInterval = 0.f;   // seconds from one shot to the next
  bool automatic = false;     // holding the trigger keeps firing
  std::int32_t magazine = 0;  // rounds of a full magazine
  std::int32_t reserve = 0;   // rounds carried outside the magazine at a mission's start
  float reloadSeconds = 0.f;  // from the start of a reload to a full magazine
  float spreadDegrees = 0.f;  // half-angle of the cone a shot lands in
  float range = 0.f;          // farthest a shot reaches
  float splashDamage = 0.f;   // at the point of impact, falling to 0 at splashRadius
  float splashRadius = 0.f;
  bool freeFromStart = false;  // every player owns it without buying it
};

// The player's health holder, on the player's root object.
class FpsPlayer : public Component {
 public:
  virtual float health() const = 0;
  virtual float maxHealth() const = 0;
  // Raises health by amount, capped at maxHealth(). A player whose health is below 1
  // (dying or dead) is not healed. Refreshes the health text. isHungerThirst marks a
  // heal from food or drink; it heals the same and only skips the heal sound.
  virtual void HealPlayer(float amount, bool isHungerThirst) = 0;
  // Takes damage from health (an enemy's hit). At 0 or below the player dies once:
  // the death fade of the overlay's ScreenFade runs (StopFades, then
  // FadeAndLoadLevel(black, 1.2 s, fade out)). Hits after death are ignored.
  // Body armour, when the player wears it, takes armourShare() of every hit, so
  // only the rest reaches health.
  virtual void ApplyDamage(float damage) = 0;
  // The share (0 to 1) of each hit that the armour takes; 0 without armour.
  virtual float armourShare() const = 0;
  virtual void SetArmourShare(float share) = 0;
  // The framework's restart request: time scale 1, StopFades, then
  // FadeAndLoadLevel(black, 1.2 s, fade out); ends in the lose sequence like a death.
  // Once the mission has its result (ScreenFade::MissionEnded), a death or a restart
  // request does nothing at all.
  virtual void RestartMap() = 0;
  // The slow-motion effect for seconds of game time. It is the player's own state
  // and never changes the process-wide time scale.
  virtual void ActivateBulletTime(float seconds) = 0;
};

// One weapon of the player. Weapons with a magazine spend their magazine count; the
// others fire straight from their ammunition total.
class FpsWeapon : public Component {
 public:
  virtual std::int32_t weaponNumber() const = 0;
  // The ammunition total (outside the magazine for weapons that have one).
  virtual std::int32_t ammo() const = 0;
  virtual void SetAmmo(std::int32_t ammo) = 0;
  virtual bool usesMagazine() const = 0;
  // Rounds in the magazine; 0 for weapons without one.
  virtual std::int32_t magazine() const = 0;
  // A melee weapon swings and spends nothing.
  virtual bool isMelee() const = 0;
  // What one hit of this weapon takes from an enemy's body part, from the weapon's
  // data, so the window's player and the simulator's bot hit equally hard.
  virtual float shotDamage() const = 0;
  // The fire operation, once. For a shot of a weapon without a magazine, with ammo()
  // above 0: the registered ShotSpendHook is called INSTEAD of the framework's own
  // spend; with no hook the framework lowers ammo() by 1. A weapon with a magazine
  // lowers magazine() by 1 and never calls the hook; the shot that empties the
  // magazine starts a reload by itself, and a gun fires no sooner than its fire
  // interval after its last shot and not while it reloads. A melee swing spends
  // nothing. True when a shot or swing went off.
  virtual bool Fire() = 0;
  // Starts a reload of a magazine that is not full from ammo(); false when there is
  // nothing to reload (full, no rounds left, no magazine) or one is under way.
  virtual bool Reload() = 0;
  virtual bool reloading() const = 0;
  // The gun's row of the gun table; nullptr for a weapon that is not a gun (the grenade).
  virtual const GunData* gun() const = 0;
};

// The player's ordered weapon list, beneath the camera control's weapon root.
class PlayerWeapons : public Component {
 public:
  // The weapons in their order (the order the player cycles through them); valid
  // until the list changes (CarryGuns, or a new list set from data).
  virtual const std::vector<FpsWeapon*>& weaponOrder() const = 0;
  // Keeps in the list only the weapons that are no gun (the grenade) and the guns
  // whose number is in guns; the others' objects are deactivated. What the player
  // carries into a fight: the guns the player owns.
  virtual void CarryGuns(const std::vector<std::int32_t>& guns) = 0;
  // The number of the gun in hand; 0 while the list holds no gun.
  virtual std::int32_t inHand() const = 0;
  // Takes the listed gun with that number in hand; false (and nothing changes) for a
  // number the list has no gun for.
  virtual bool Select(std::int32_t weaponNumber) = 0;
};

// The main camera's camera control, on the player's camera object.
class CameraControl : public Component {
 public:
  // The player the camera belongs to.
  virtual FpsPlayer* player() const = 0;
  // The object under which the player's weapons and their PlayerWeapons list sit.
  virtual GameObject* weaponRoot() const = 0;
};

// The enemy's AI, on the enemy's root object, next to the game's EnemyDamage. The
// enemy's damage component calls these at the framework's steps of a hit.
class EnemyAI : public Component {
 public:
  // The reaction to a hit, before the damage lands: the enemy turns on its attacker.
  virtual void OnHit(Vec3 attackerPos, GameObject* attacker, bool isPlayer) = 0;
  // Records the attack after the damage landed.
  virtual void RecordAttack(Vec3 attackDir, Vec3 attackerPos, bool isExplosion) = 0;
  // Stops the enemy's voice sound (at death).
  virtual void StopVoice() = 0;
  // The framework's death steps after the game's kill accounting: a chance of slow
  // motion for a player kill, the ragdoll or dead body, removal of the body later.
  virtual void Die(bool killedByPlayer, Vec3 attackDir, GameObject* hitBody, float bodyForce) = 0;
};

// The hit-point keeper of one enemy (the game's CharacterDamage), on the enemy's root.
class EnemyDamage : public Component {
 public:
  virtual float HitPoints() const = 0;
  // attacker may be nullptr; hitBody is the body part object that was hit, if any.
  virtual void ApplyDamage(float damage, Vec3 attackDir, Vec3 attackerPos, GameObject* attacker,
                           bool isPlayer, bool isExplosion, GameObject* hitBody, float bodyForce) = 0;
};

// One body part of an enemy (the game's LocationDamage), on a child of the enemy.
class BodyPartDamage : public Component {
 public:
  // A part with a head-shot sound is a head part.
  virtual bool IsHeadPart() const = 0;
  virtual void ApplyDamage(float damage, Vec3 attackDir, Vec3 attackerPos, GameObject* attacker,
                           bool isPlayer, bool isExplosion) = 0;
};

// What the game does where a shot of a weapon without a magazine spends ammunition.
// The hook takes over the whole spend: it lowers the weapon's total itself
// (weapon.SetAmmo) together with any count of the game's that goes with it.
class ShotSpendHook {
 public:
  virtual ~ShotSpendHook() = default;
  virtual void OnShotSpendsAmmo(FpsWeapon& weapon) = 0;
};

class FpsFramework {
 public:
  virtual ~FpsFramework() = default;
  // The main camera's camera control: the live player's, or nullptr while no player
  // exists (before SpawnPoint created it, or outside a mission).
  virtual CameraControl* MainCameraControl() const = 0;
  // Registers the shot hook; it stays until owner expires or another hook replaces it.
  virtual void SetShotHook(LifeToken owner, ShotSpendHook* hook) = 0;
  // The gun table in shop order; empty when the templates file has none.
  virtual const std::vector<GunData>& Guns() const = 0;
};

}  // namespace centurion
