#pragma once
// The choice of the gun in hand, on the weapon screen ("Choose your weapon") and in a
// mission's Inventory. A press of an unlocked gun button calls Choose with the gun's
// number:
// - on the weapon screen an owned gun is remembered under loadout::kChosenGunKey and
//   is in hand at the next mission's start;
// - in the Inventory (takesInHand) a carried gun is taken in hand at once.
// A gun that is not owned (not carried) changes nothing. SelectedMarks (one object per
// gun, in shop order) shows "Selected" on exactly the gun in hand, whenever the screen
// opens and after every choice.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"

namespace centurion {

class WeaponChoice : public Component {
 public:
  std::vector<GameObject*> SelectedMarks;
  bool takesInHand = false;

  void Start() override;
  void OnEnable() override;
  void Choose(std::int32_t gun);

  static void Register(Registry& r);

 private:
  std::int32_t GunInHand() const;
  void ShowSelected();
};

}  // namespace centurion
