#pragma once
// The shared body of the six gun shop items (BuyGun1 to BuyGun6). Each item keeps
// its own class name and sold key; gun 4 is owned by every player and cannot be sold.
//
// A purchase deducts the price, writes 1 under the sold key and saves the player
// variables in the press itself; the owned display follows 0.1 s of game time later.
// Until it does, the buy button is still on screen, so further presses are refused:
// a gun is charged once. When the view is hidden before the wait is over, the owned
// display applies as soon as the item is shown again. The frame tick makes the buy button pressable once the
// money reaches the price while the stored flag is exactly 0, and never takes that
// back; a press without enough money opens the not-enough-money panel instead.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/Routine.h"
#include "platform/Widgets.h"

namespace centurion {

class GunShopItem : public Component {
 public:
  std::int32_t WeaponPrice = 0;
  std::int32_t IsGunSold = 0;
  Button* BuyButton = nullptr;
  GameObject* EquipText = nullptr;
  Label* priceText = nullptr;
  GameObject* priceTextDisplay = nullptr;
  GameObject* LockPanal = nullptr;
  // Not registered for gun 4, which has nothing to sell.
  GameObject* NotEnoghcashPanal = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  void buyGun();

  Routine WaitTToClick();

  // The fields and operations every item has, registered once for the family.
  static void RegisterBase(Registry& r);

 protected:
  enum class Kind { ForSale, AlwaysOwned };
  GunShopItem(std::string soldKey, Kind kind);

  // Registers an item with the family's fields and operations and those of its kind;
  // the caller adds its own.
  template <class T>
  static ClassBuilder<T> RegisterItem(Registry& r, std::string name, Kind kind);

 private:
  void ApplyOwnedDisplay();

  std::string soldKey_;
  Kind kind_;
  PreferenceStore::Slot soldSlot_ = 0;
  bool purchasePending_ = false;
};

template <class T>
ClassBuilder<T> GunShopItem::RegisterItem(Registry& r, std::string name, Kind kind) {
  ClassBuilder<T> b = r.Class<T, GunShopItem>(std::move(name));
  if (kind == Kind::ForSale)
    b.Field("NotEnoghcashPanal", &GunShopItem::NotEnoghcashPanal)
        .Operation("WaitTToClick", &GunShopItem::WaitTToClick);
  return b;
}

}  // namespace centurion
