#pragma once
// Sits on the player's weapon list (after PlayerWeapons) in the player's template
// and, when the player is created, arms it as the shop says (game/shop/Loadout.h):
// the list keeps the owned guns only, the gun last chosen on the weapon screen is in
// hand, and owned body armour takes armourShare of every hit. The armour readout
// (armourText, a path in the mission scene) shows the share, and is hidden without
// armour. Acting at creation means the first frame, the HUD and the driver already
// see the fight's loadout.

#include <string>

#include "platform/Component.h"
#include "platform/Registry.h"

namespace centurion {

class PlayerLoadout : public Component {
 public:
  float armourShare = 0.4f;
  std::string armourTextPath;

  void Awake() override;

  static void Register(Registry& r);

 private:
  void WearArmour();
};

}  // namespace centurion
