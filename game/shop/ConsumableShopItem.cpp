/*
 * Sells units of a counter that lives outside the item: label and purchase both reach it through
 * the pointer the subclass passes in. Update only ever enables the button, so buyGear makes its
 * own checks, the count's limit first and then the money. Awake must resolve the key's slot before
 * Update or buyGear uses it.
 */
#include "game/shop/ConsumableShopItem.h"

#include <utility>

#include "game/shop/NotEnoughCash.h"
#include "game/shop/OwnedDisplay.h"
#include "game/state/Saturating.h"
#include "game/state/SavedVariables.h"
#include "game/state/Variables.h"
#include "platform/Services.h"

namespace centurion {

// The pointer is kept and dereferenced without a check, so count must be non-null and outlive the
// item.
ConsumableShopItem::ConsumableShopItem(std::int32_t* count, std::string boughtKey, std::string countPrefix)
    : count_(count), boughtKey_(std::move(boughtKey)), countPrefix_(std::move(countPrefix)) {}

void ConsumableShopItem::Awake() { boughtSlot_ = prefs().Resolve(boughtKey_); }

void ConsumableShopItem::Start() {
  if (priceText) priceText->SetText(PriceText(WeaponPrice));
  SavedVariables::Load();
}

void ConsumableShopItem::Update() {
  if (TotalBoughtText) TotalBoughtText->SetText(countPrefix_ + std::to_string(*count_));
  // Unlike a one-time item, a stored 1 blocks nothing here; the button condition below ignores it.
  IsGearSold = prefs().GetInt(boughtSlot_);
  if (BuyButton && CanGrow() && Variables::playerMoney >= WeaponPrice) BuyButton->SetInteractable(true);
}

bool ConsumableShopItem::CanGrow() const { return *count_ < kInt32Max; }

void ConsumableShopItem::buyGear() {
  // A full count cannot grow: refused before any money is taken, as if not for sale.
  if (!CanGrow()) return;
  // Exact money is enough: 50 at a price of 50 buys one unit and leaves 0, while 49 opens the
  // panel.
  if (Variables::playerMoney < WeaponPrice) {
    NotEnoughCash::Open(NotEnoghcashPanal, WeaponPrice);
    return;
  }
  *count_ = SaturatingAdd(*count_, 1);
  Variables::playerMoney = SaturatingSub(Variables::playerMoney, WeaponPrice);
  prefs().SetInt(boughtSlot_, 1);
  if (EquipText) EquipText->SetActive(true);
  SavedVariables::SaveVariables();
}

void ConsumableShopItem::RegisterBase(Registry& r) {
  using C = ConsumableShopItem;
  r.Base<C>("ConsumableShopItem")
      .Fields("WeaponPrice", &C::WeaponPrice, "IsGearSold", &C::IsGearSold, "BuyButton", &C::BuyButton,
              "EquipText", &C::EquipText, "priceText", &C::priceText, "TotalBoughtText", &C::TotalBoughtText,
              "NotEnoghcashPanal", &C::NotEnoghcashPanal)
      .Operation("buyGear", &C::buyGear);
}

}  // namespace centurion
