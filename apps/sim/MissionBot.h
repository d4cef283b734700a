#pragma once
// The campaign's fighter: once per frame, before the frame runs, it looks at the
// mission as a player would and acts through the FPS framework's own operations.
//
// - It picks the nearest living enemy; after its reaction time it fires the gun in
//   hand (the weapon's fire operation, which spends the ammunition and keeps to the
//   gun's rate and reloads), holding the trigger of an automatic gun and aiming each
//   shot of a single-shot one. Each pellet lands, by its hit chance, the less the
//   wider the gun's spread is at the enemy's distance, on a body part through
//   LocationDamage.ApplyDamage (the head by its head-shot chance); a gun with splash
//   also hurts the enemies near where the shot struck. A gun with no rounds left is
//   put away for the next one that has some, as a player would.
// - It walks toward enemies out of its gun's reach and backs off from those that
//   are too close.
// - It throws a grenade (the grenade weapon's fire operation, then blast hits on
//   the enemies near the target) when several enemies stand together.
// - It presses the HUD's health pack button when its health runs low.
// All its draws come from the simulation's random stream.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "apps/sim/Campaign.h"
#include "apps/sim/SceneControls.h"
#include "platform/Fps.h"
#include "runtime/Runtime.h"
#include "runtime/fps/PlayerWeaponsImpl.h"

namespace centurion::sim {

class MissionBot {
 public:
  MissionBot(rt::Runtime& runtime, SceneControls& controls, const Skill& skill);

  // A new mission attempt: forget targets and weapons.
  void BeginAttempt();
  // One look and act, before the next frame.
  void Act();

  // A draw from the simulation's random stream, in [0, 1).
  double Uniform();

  int shots() const { return shots_; }
  int hits() const { return hits_; }
  int grenades() const { return grenades_; }
  int healthPacks() const { return healthPacks_; }

 private:
  struct Target {
    std::int32_t id = 0;
    std::vector<std::string> bodyParts;
    std::string head;
    Vec3 position;
  };

  void FindWeapons();
  // The gun in hand, or nullptr.
  FpsWeapon* InHand() const { return weapons_ ? weapons_->InHandWeapon() : nullptr; }
  // The gun in hand, or the next carried gun with rounds left once it has none.
  FpsWeapon* GunToFire(FpsWeapon* inHand);
  static float EngageRange(const FpsWeapon* inHand);
  void Move(GameObject& player, Vec3 target, float distance, float engageRange, float dt);
  void Shoot(float distance, FpsWeapon* inHand);
  // True when the pellet struck the target.
  bool LandPellet(const FpsWeapon& weapon, float distance);
  void Splash(const GunData& gun, Vec3 at);
  void ThrowGrenade(Vec3 at);
  // Explosion damage, by distance from at, on every living enemy within radius.
  void Blast(Vec3 at, float radius, const std::function<float(float)>& damageAt);

  rt::Runtime& runtime_;
  SceneControls& controls_;
  Skill skill_;
  bool weaponsFound_ = false;
  rt::PlayerWeaponsImpl* weapons_ = nullptr;
  FpsWeapon* grenade_ = nullptr;

  Target target_;
  double reaction_ = 0.0;
  double fireCooldown_ = 0.0;
  double grenadeCooldown_ = 0.0;
  double healCooldown_ = 0.0;
  double strafe_ = 1.0;
  double strafeTimer_ = 0.0;

  int shots_ = 0;
  int hits_ = 0;
  int grenades_ = 0;
  int healthPacks_ = 0;
};

}  // namespace centurion::sim
