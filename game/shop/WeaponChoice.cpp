#include "game/shop/WeaponChoice.h"

#include "game/shop/Loadout.h"
#include "platform/Services.h"

namespace centurion {

void WeaponChoice::Start() { ShowSelected(); }

void WeaponChoice::Choose(std::int32_t gun) {
  for (const GunData& row : fps().Guns()) {
    if (row.weaponNumber != gun) continue;
    if (!loadout::GunOwned(row)) return;
    prefs().SetInt(loadout::kChosenGunKey, gun);
    ShowSelected();
    return;
  }
}

void WeaponChoice::ShowSelected() {
  const std::int32_t inHand = loadout::GunInHandAtStart(fps().Guns());
  for (std::size_t i = 0; i < SelectedMarks.size(); ++i)
    if (SelectedMarks[i]) SelectedMarks[i]->SetActive(static_cast<std::int32_t>(i + 1) == inHand);
}

void WeaponChoice::Register(Registry& r) {
  r.Class<WeaponChoice>("WeaponChoice")
      .Field("SelectedMarks", &WeaponChoice::SelectedMarks)
      .Operation("Choose", &WeaponChoice::Choose);
}

}  // namespace centurion
