#pragma once
// The shared body of the repeatable gear items (BuyGear2: grenades, BuyGear3: health
// packs). Every purchase adds one unit to the player's count, deducts the price,
// writes 1 under the item's key and saves at once. The only limit is the count's
// own: at the int32 maximum the item is treated as not for sale (its button is not
// made pressable and a press changes nothing), since the count could not grow.
// The count label follows the count on every frame tick, whoever changed it. The buy
// button becomes pressable once the money reaches the price and stays so; a press
// without enough money opens the not-enough-money panel and changes nothing else.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace centurion {

class ConsumableShopItem : public Component {
 public:
  std::int32_t WeaponPrice = 0;
  std::int32_t IsGearSold = 0;
  Button* BuyButton = nullptr;
  GameObject* EquipText = nullptr;
  Label* priceText = nullptr;
  Label* TotalBoughtText = nullptr;
  GameObject* NotEnoghcashPanal = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;

  void buyGear();

  // The fields and operations every item has, registered once for the family.
  static void RegisterBase(Registry& r);

 protected:
  // count is the player variable that a purchase raises; countPrefix labels it.
  ConsumableShopItem(std::int32_t* count, std::string boughtKey, std::string countPrefix);

 private:
  bool CanGrow() const;

  std::int32_t* count_;
  std::string boughtKey_;
  std::string countPrefix_;
  PreferenceStore::Slot boughtSlot_ = 0;
};

}  // namespace centurion
