#pragma once
// The weapon screen's choice of the gun in hand ("Choose your weapon"). A press of
// an unlocked gun button calls Choose with the gun's number: an owned gun is
// remembered under loadout::kChosenGunKey and becomes the gun in hand at the next
// mission's start; a gun that is not owned changes nothing. SelectedMarks (one
// object per gun, in shop order) shows "Selected" on exactly the gun in hand, from
// the screen's start on.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"

namespace centurion {

class WeaponChoice : public Component {
 public:
  std::vector<GameObject*> SelectedMarks;

  void Start() override;
  void Choose(std::int32_t gun);

  static void Register(Registry& r);

 private:
  void ShowSelected();
};

}  // namespace centurion
