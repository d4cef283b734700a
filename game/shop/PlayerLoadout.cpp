/*
 * Arms a player at creation from the stored purchases: Awake limits PlayerWeapons to the owned
 * guns and selects one, then WearArmour sets the armour share and its readout. It needs
 * PlayerWeapons on the same object.
 */
#include "game/shop/PlayerLoadout.h"

#include <cmath>

#include "game/shop/Loadout.h"
#include "platform/Fps.h"
#include "platform/Services.h"

namespace centurion {

void PlayerLoadout::Awake() {
  PlayerWeapons* weapons = gameObject().GetComponent<PlayerWeapons>();
  if (!weapons) {
    LogError("PlayerLoadout: no PlayerWeapons on '" + gameObject().name() + "'");
  } else {
    const std::vector<GunData>& table = fps().Guns();
    weapons->CarryGuns(loadout::OwnedGuns(table));
    weapons->Select(loadout::GunInHandAtStart(table));
  }
  // Runs even when the weapon list is missing, as armour does not depend on it.
  WearArmour();
}

void PlayerLoadout::WearArmour() {
  const bool worn = loadout::ArmourOwned();
  // Climbs from this object towards the root and stops at the nearest FpsPlayer; without armour
  // the share is set to 0.
  for (GameObject* o = &gameObject(); o; o = o->parent()) {
    if (FpsPlayer* player = o->GetComponent<FpsPlayer>()) {
      player->SetArmourShare(worn ? armourShare : 0.f);
      break;
    }
  }
  if (armourTextPath.empty()) return;
  GameObject* readout = engine().FindObject(armourTextPath);
  if (!readout) {
    LogWarning("PlayerLoadout: no armour readout at '" + armourTextPath + "'");
    return;
  }
  readout->SetActive(worn);
  // A share of 0.4 is shown as 40%.
  if (Label* label = readout->label(); label && worn)
    label->SetText(std::to_string(std::lround(armourShare * 100.f)) + "%");
}

void PlayerLoadout::Register(Registry& r) {
  r.Class<PlayerLoadout>("PlayerLoadout")
      .Field("armourShare", &PlayerLoadout::armourShare)
      .Field("armourTextPath", &PlayerLoadout::armourTextPath);
}

}  // namespace centurion
