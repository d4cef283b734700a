/*
 * Keeps a weapon's ammunition and Variables::totalGernades moving together. Awake installs the
 * shot hook and Start launches the routine that adds the stored count to the weapon; from then on
 * each shot passes through OnShotSpendsAmmo, and Update shows the stored count, not the weapon's.
 */
#include "game/aids/Gernade_Script.h"

#include <string>

#include "game/state/Saturating.h"
#include "game/state/Variables.h"
#include "platform/Services.h"

namespace centurion {

void Gernade_Script::Awake() {
  if (services().fps) fps().SetShotHook(lifeToken(), this);
}

void Gernade_Script::Start() { StartCoroutine(FillGrenadeWeapon()); }

void Gernade_Script::Update() {
  shownCount_.Show(RemainingGrenades, countText_.For(Variables::totalGernades, [] {
    return std::to_string(Variables::totalGernades);
  }));
}

void Gernade_Script::OnShotSpendsAmmo(FpsWeapon& weapon) {
  if (weapon.isMelee()) return;
  if (weapon.ammo() > 0) weapon.SetAmmo(weapon.ammo() - 1);
  // With 2 rounds of its own and 3 stored, the weapon is filled to 5; three throws leave 2 and 0,
  // and the last two throws lower only the ammunition.
  if (weapon.weaponNumber() == weaponNumber && Variables::totalGernades > 0)
    Variables::totalGernades = SaturatingSub(Variables::totalGernades, 1);
}

// A missing link on the way from camera to weapon logs an error and ends the routine; it doesn't
// try again.
Routine Gernade_Script::FillGrenadeWeapon() {
  co_await WaitForSeconds(1.0);
  CameraControl* camera = services().fps ? fps().MainCameraControl() : nullptr;
  GameObject* weaponRoot = camera ? camera->weaponRoot() : nullptr;
  if (!weaponRoot) {
    LogError("Gernade_Script: no player weapons found through the main camera");
    co_return;
  }
  PlayerWeapons* weapons = weaponRoot->GetComponentInChildren<PlayerWeapons>();
  if (!weapons) {
    LogError("Gernade_Script: no weapon list under the player's weapon root");
    co_return;
  }
  for (FpsWeapon* weapon : weapons->weaponOrder()) {
    if (!weapon || weapon->weaponNumber() != weaponNumber) continue;
    // A negative stored count is nothing to add; it never takes the weapon's own rounds.
    if (Variables::totalGernades > 0)
      weapon->SetAmmo(SaturatingAdd(weapon->ammo(), Variables::totalGernades));
    // The first match ends the search, so the error below means that no weapon had the number.
    co_return;
  }
  LogError("Gernade_Script: no weapon with weapon number " + std::to_string(weaponNumber));
}

void Gernade_Script::Register(Registry& r) {
  r.Class<Gernade_Script>("Gernade_Script")
      .Field("RemainingGrenades", &Gernade_Script::RemainingGrenades)
      .Field("weaponNumber", &Gernade_Script::weaponNumber);
}

}  // namespace centurion
