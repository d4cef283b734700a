/*
 * Handles a gun press in one of two modes set by takesInHand: it either switches the live weapon
 * list or stores the choice for later. Both modes end in ShowSelected, which asks GunInHand for
 * the current gun and updates the marks from that answer, not from the number pressed.
 */
#include "game/shop/WeaponChoice.h"

#include "game/shop/Loadout.h"
#include "platform/Fps.h"
#include "platform/Services.h"

namespace centurion {
namespace {

// Returns null when the camera, its weapon root or the list is absent; callers then change nothing
// or report gun 0.
PlayerWeapons* FightWeapons() {
  CameraControl* camera = fps().MainCameraControl();
  GameObject* root = camera ? camera->weaponRoot() : nullptr;
  return root ? root->GetComponentInChildren<PlayerWeapons>() : nullptr;
}

}  // namespace

void WeaponChoice::Start() { ShowSelected(); }

void WeaponChoice::OnEnable() { ShowSelected(); }

void WeaponChoice::Choose(std::int32_t gun) {
  if (takesInHand) {
    if (PlayerWeapons* weapons = FightWeapons(); weapons && weapons->Select(gun)) ShowSelected();
    return;
  }
  // A number that is not in the table runs off the end of the loop, so nothing is stored.
  for (const GunData& row : fps().Guns()) {
    if (row.weaponNumber != gun) continue;
    if (!loadout::GunOwned(row)) return;
    prefs().SetInt(loadout::kChosenGunKey, gun);
    ShowSelected();
    return;
  }
}

std::int32_t WeaponChoice::GunInHand() const {
  if (!takesInHand) return loadout::GunInHandAtStart(fps().Guns());
  PlayerWeapons* weapons = FightWeapons();
  return weapons ? weapons->inHand() : 0;
}

void WeaponChoice::ShowSelected() {
  const std::int32_t inHand = GunInHand();
  // Mark 0 stands for gun 1, hence i + 1; gun 0 matches no mark and hides them all.
  for (std::size_t i = 0; i < SelectedMarks.size(); ++i)
    if (SelectedMarks[i]) SelectedMarks[i]->SetActive(static_cast<std::int32_t>(i + 1) == inHand);
}

void WeaponChoice::Register(Registry& r) {
  r.Class<WeaponChoice>("WeaponChoice")
      .Field("SelectedMarks", &WeaponChoice::SelectedMarks)
      .Field("takesInHand", &WeaponChoice::takesInHand)
      .Operation("Choose", &WeaponChoice::Choose);
}

}  // namespace centurion
