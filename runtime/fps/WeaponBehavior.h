#pragma once
// One weapon of the player and its fire operation. A gun takes its figures from its
// row of the gun table (by weaponNumber) when it is created, so the fight, the bot and
// the shop read one set of numbers; a weapon without a row (the grenade) keeps the
// fields of its scene data.
//
// A weapon with a magazine (bulletsPerClip above 0) shoots from bulletsLeft. The shot
// that empties it starts a reload, as does Reload(); reloadSeconds of game time later
// the magazine is filled from ammo. No shot goes off while it reloads or sooner than
// fireInterval after the last one. A weapon without a magazine fires straight from
// ammo: the registered shot hook spends for it, or, with none, the weapon lowers ammo
// by 1. A melee weapon swings and spends nothing. Nothing fires while ammo (or the
// magazine and ammo) is exhausted.

#include <cstdint>
#include <optional>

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
  float fireInterval = 0.f;
  float reloadSeconds = 0.f;
  AudioClip fireSound;
  std::int32_t shotsFired = 0;
  std::int32_t reloads = 0;  // reloads finished

  void Awake() override;
  void Update() override;

  std::int32_t weaponNumber() const override { return weaponNumber_; }
  std::int32_t ammo() const override { return ammo_; }
  void SetAmmo(std::int32_t ammo) override { ammo_ = ammo; }
  bool usesMagazine() const override { return bulletsPerClip > 0; }
  std::int32_t magazine() const override { return usesMagazine() ? bulletsLeft : 0; }
  bool isMelee() const override { return meleeSwing; }
  float shotDamage() const override { return damage; }
  bool Fire() override;
  bool Reload() override;
  bool reloading() const override { return reloadEndsAt_.has_value(); }
  const GunData* gun() const override { return gun_ ? &*gun_ : nullptr; }

  static void Register(Registry& r);

 private:
  void TakeGunData();
  void FinishReloadIfDue();
  void PlayFireSound();

  std::optional<GunData> gun_;
  std::optional<float> reloadEndsAt_;  // time since the level loaded
  float nextShotAt_ = 0.f;
};

}  // namespace centurion::rt
