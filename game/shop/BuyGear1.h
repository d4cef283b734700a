#pragma once
// The shop item of gear item 1, sold once under "IsGearSold1".
//
// Its buy button follows the money on every frame tick, both ways: pressable exactly
// while the player can pay and does not own the item. The purchase itself checks the
// same, because the button's state is only refreshed once per frame: a purchase is
// refused, changing nothing, when the money is below the price or the item is owned.
// The owned display follows 0.1 s of game time after a purchase; when the view is
// hidden before the wait is over, it applies as soon as the item is shown again.

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/Routine.h"
#include "platform/Widgets.h"

namespace centurion {

class BuyGear1 : public Component {
 public:
  std::int32_t WeaponPrice = 0;
  std::int32_t IsGearSold = 0;
  Button* BuyButton = nullptr;
  GameObject* EquipText = nullptr;
  Label* priceText = nullptr;
  GameObject* priceTextDisplay = nullptr;
  GameObject* LockPanal = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  void buyGear();

  Routine WaitTToClick();

  static void Register(Registry& r);

 private:
  void ApplyOwnedDisplay();

  PreferenceStore::Slot soldSlot_ = 0;
  bool purchasePending_ = false;  // bought; the owned display is still to follow
};

}  // namespace centurion
