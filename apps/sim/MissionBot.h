#pragma once
// The campaign's fighter: once per frame, before the frame runs, it looks at the
// mission as a player would and acts through the FPS framework's own operations.
//
// - It picks the nearest living enemy; after its reaction time it fires the best
//   gun it owns (the weapon's fire operation, which spends the ammunition) and, by
//   its hit and head-shot chances, lands the shot on a body part through
//   LocationDamage.ApplyDamage.
// - It walks toward enemies that are out of range and backs off from those that
//   are too close.
// - It throws a grenade (the grenade weapon's fire operation, then blast hits on
//   the enemies near the target) when several enemies stand together.
// - It presses the HUD's health pack button when its health runs low.
// All its draws come from the simulation's random stream.

#include <cstdint>
#include <string>
#include <vector>

#include "apps/sim/Campaign.h"
#include "apps/sim/SceneControls.h"
#include "platform/Fps.h"
#include "runtime/Runtime.h"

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
  };

  void FindWeapons();
  void Move(GameObject& player, Vec3 target, float distance, float dt);
  void Shoot(float distance);
  void ThrowGrenade(Vec3 at);

  rt::Runtime& runtime_;
  SceneControls& controls_;
  Skill skill_;
  bool weaponsFound_ = false;
  // The player's guns, the hardest-hitting first: the bot fires the first with rounds
  // left, as a player would, and a hit does what the weapon's data says.
  std::vector<FpsWeapon*> guns_;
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
