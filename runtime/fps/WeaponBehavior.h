#pragma once
// One weapon of the player and its fire operation. `damage` is what one hit takes
// from an enemy's body part, for the window's shots and the simulator's alike.
//
// A weapon with a magazine (bulletsPerClip above 0) shoots from bulletsLeft and,
// when that is empty, reloads from ammo instead of shooting. A weapon without one
// fires straight from ammo: the registered shot hook spends for it, or, with none,
// the weapon lowers ammo by 1. A melee weapon swings and spends nothing. Nothing
// fires while ammo (or the magazine and ammo) is exhausted.

#include <cstdint>

#include "platform/Fps.h"
#include "platform/Registry.h"

namespace centurion::rt {

class WeaponBehavior final : public FpsWeapon {
 public:
  std::int32_t weaponNumber_ = 0;
  std::int32_t ammo_ = 0;
  std::int32_t bulletsPerClip = 0;
  std::int32_t bulletsLeft = 0;
  bool meleeSwing = false;
  float damage = 30.f;  // of one hit
  AudioClip fireSound;
  std::int32_t shotsFired = 0;

  std::int32_t weaponNumber() const override { return weaponNumber_; }
  std::int32_t ammo() const override { return ammo_; }
  void SetAmmo(std::int32_t ammo) override { ammo_ = ammo; }
  bool usesMagazine() const override { return bulletsPerClip > 0; }
  std::int32_t magazine() const override { return usesMagazine() ? bulletsLeft : 0; }
  bool isMelee() const override { return meleeSwing; }
  float shotDamage() const override { return damage; }
  bool Fire() override;

  static void Register(Registry& r);

 private:
  void PlayFireSound();
};

}  // namespace centurion::rt
