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
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Widgets.h"

namespace centurion {

class FpsWeapon;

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
  virtual void ApplyDamage(float damage) = 0;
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
  // lowers magazine() by 1 (an empty magazine reloads from ammo() and does not shoot)
  // and never calls the hook. A melee swing spends nothing. True when a shot or swing
  // went off.
  virtual bool Fire() = 0;
};

// The player's ordered weapon list, beneath the camera control's weapon root.
class PlayerWeapons : public Component {
 public:
  // The weapons in their order (the order the player cycles through them).
  virtual std::vector<FpsWeapon*> weaponOrder() const = 0;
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
};

}  // namespace centurion
