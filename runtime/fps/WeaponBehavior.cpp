/*
 * Runs a weapon's ammunition and timing on the level clock. Reload() only sets the time a reload
 * is due; the bullets move from ammo to the magazine in FinishReloadIfDue(), which Update(),
 * Reload() and Fire() call, so a shot asked for before this frame's Update() still finds a due
 * reload finished. Fire() returns true only when a shot or swing went off.
 */
#include "runtime/fps/WeaponBehavior.h"

#include <algorithm>

#include "platform/Services.h"
#include "runtime/fps/FpsFrameworkImpl.h"

namespace centurion::rt {

void WeaponBehavior::Awake() { TakeGunData(); }

void WeaponBehavior::TakeGunData() {
  FpsFrameworkImpl* framework = Framework();
  if (!framework) return;
  for (const GunData& row : framework->Guns()) {
    // The first row with this number wins; with no match the fields keep the values they had.
    if (row.weaponNumber != weaponNumber_) continue;
    gun_ = row;
    damage = row.damage;
    bulletsPerClip = row.magazine;
    bulletsLeft = row.magazine;
    ammo_ = row.reserve;
    fireInterval = row.fireInterval;
    reloadSeconds = row.reloadSeconds;
    return;
  }
}

void WeaponBehavior::Update() { FinishReloadIfDue(); }

void WeaponBehavior::FinishReloadIfDue() {
  if (!reloadEndsAt_ || engine().TimeSinceLevelLoad() < *reloadEndsAt_ - 1e-6f) return;
  reloadEndsAt_.reset();
  // With 12 of 30 bullets left and 10 in ammo, the clamp gives 10: the magazine ends at 22 and
  // ammo at 0. The inner max keeps the upper bound from going below the lower one, which
  // std::clamp requires.
  const std::int32_t loaded = std::clamp(ammo_, 0, std::max(0, bulletsPerClip - bulletsLeft));
  bulletsLeft += loaded;
  ammo_ -= loaded;
  ++reloads;
}

bool WeaponBehavior::Reload() {
  FinishReloadIfDue();
  if (!usesMagazine() || reloading() || bulletsLeft >= bulletsPerClip || ammo_ <= 0) return false;
  reloadEndsAt_ = engine().TimeSinceLevelLoad() + reloadSeconds;
  FinishReloadIfDue();  // a gun without a reload time is full at once
  return true;
}

bool WeaponBehavior::Fire() {
  // A swing returns before the timing and ammo checks, so fireInterval does not limit it.
  if (meleeSwing) {
    ++shotsFired;
    PlayFireSound();
    return true;
  }
  FinishReloadIfDue();
  const float now = engine().TimeSinceLevelLoad();
  if (reloading() || now < nextShotAt_ - 1e-6f) return false;
  if (usesMagazine()) {
    if (bulletsLeft <= 0) {
      Reload();  // an empty magazine reloads instead of shooting
      return false;
    }
    --bulletsLeft;
  } else {
    if (ammo_ <= 0) return false;
    FpsFrameworkImpl* framework = Framework();
    // With a hook set, ammo_ is left to the hook, so one shot is not paid for twice.
    if (ShotSpendHook* hook = framework ? framework->shotHook() : nullptr)
      hook->OnShotSpendsAmmo(*this);
    else
      --ammo_;
  }
  nextShotAt_ = now + fireInterval;
  ++shotsFired;
  PlayFireSound();
  if (usesMagazine() && bulletsLeft == 0) Reload();
  return true;
}

void WeaponBehavior::PlayFireSound() {
  if (!fireSound.empty()) engine().PlayClipAtPoint(fireSound.name, gameObject().position(), 1.f);
}

void WeaponBehavior::Register(Registry& r) {
  using W = WeaponBehavior;
  r.Class<W>("WeaponBehavior")
      .Fields("weaponNumber", &W::weaponNumber_, "ammo", &W::ammo_, "bulletsPerClip", &W::bulletsPerClip,
              "bulletsLeft", &W::bulletsLeft, "meleeSwing", &W::meleeSwing, "damage", &W::damage, "fireSound",
              &W::fireSound, "shotsFired", &W::shotsFired)
      .Fields("fireInterval", &W::fireInterval, "reloadSeconds", &W::reloadSeconds, "reloads", &W::reloads)
      .ReadOnlyField("reloading", FieldType::Bool, [](const W* w) { return Value{w->reloading()}; })
      .Operation("Fire", &W::Fire)
      .Operation("Reload", &W::Reload);
}

}  // namespace centurion::rt
