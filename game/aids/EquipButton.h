#pragma once
// The shared body of the equipment buttons (GunEquip1 to GunEquip6, GearEquip1,
// GearEquip2). Each reads its item's sold flag once, when it starts, and decides the
// lock state of the item's button from it; a purchase made while it lives shows at
// the next scene load. Only a flag of exactly 1 counts as sold.
//
// Lock-or-unlock items lock the button for any other flag and show their equipped
// marker when their button is pressed. Unlock-and-mark items show the marker at once
// when sold and otherwise keep the scene's set-up; their press shows nothing more.
// Nothing here writes the store or the player variables.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace centurion {

class EquipButton : public Component {
 public:
  GameObject* LockImage = nullptr;
  GameObject* EquipedText = nullptr;
  Button* GunButton = nullptr;
  // The sold flag as read at start (not an equipped state, despite the name).
  std::int32_t IsGunEquiped = 0;

  void Start() override;

  void ShowEquipedText();

  // The fields and operations every button has, registered once for the family.
  static void RegisterBase(Registry& r);

 protected:
  enum class Variant { LockOrUnlock, UnlockAndMark };
  EquipButton(std::string soldKey, Variant variant);

 private:
  std::string soldKey_;
  Variant variant_;
};

}  // namespace centurion
