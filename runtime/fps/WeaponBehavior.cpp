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
      bulletsLeft = loaded;
      ammo_ -= loaded;
      return false;
    }
    --bulletsLeft;
  } else {
    if (ammo_ <= 0) return false;
    FpsFrameworkImpl* framework = Framework();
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
  r.Class<WeaponBehavior>("WeaponBehavior")
      .Field("weaponNumber", &WeaponBehavior::weaponNumber_)
      .Field("ammo", &WeaponBehavior::ammo_)
      .Field("bulletsPerClip", &WeaponBehavior::bulletsPerClip)
      .Field("bulletsLeft", &WeaponBehavior::bulletsLeft)
      .Field("meleeSwing", &WeaponBehavior::meleeSwing)
      .Field("damage", &WeaponBehavior::damage)
      .Field("fireSound", &WeaponBehavior::fireSound)
      .Field("shotsFired", &WeaponBehavior::shotsFired)
      .Operation("Fire", &WeaponBehavior::Fire);
}

}  // namespace centurion::rt
