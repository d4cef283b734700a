/*
 * Carries out one trigger pull: Fire returns true only after a shot or swing, with shotsFired
 * raised, while a false return may still have moved ammo into the magazine.
 */
#include "runtime/fps/WeaponBehavior.h"

#include <algorithm>

#include "platform/Services.h"
#include "runtime/fps/FpsFrameworkImpl.h"

namespace centurion::rt {

bool WeaponBehavior::Fire() {
  if (meleeSwing) {
    ++shotsFired;
    PlayFireSound();
    return true;
  }
  if (usesMagazine()) {
    if (bulletsLeft <= 0) {
      // An empty magazine reloads instead of shooting.
      const std::int32_t loaded = std::clamp(ammo_, 0, bulletsPerClip);
      // With 12 rounds in ammo_ and a clip of 30, 12 are loaded and ammo_ drops to 0; the next
      // call shoots. Negative ammo loads nothing.
      bulletsLeft = loaded;
      ammo_ -= loaded;
      return false;
    }
    --bulletsLeft;
  } else {
    if (ammo_ <= 0) return false;
    FpsFrameworkImpl* framework = Framework();
    // The hook replaces the decrement, so it must do the spending itself; the shot counts whatever
    // it did.
    if (ShotSpendHook* hook = framework ? framework->shotHook() : nullptr)
      hook->OnShotSpendsAmmo(*this);
    else
      --ammo_;
  }
  ++shotsFired;
  PlayFireSound();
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
      .Operation("Fire", &W::Fire);
}

}  // namespace centurion::rt
