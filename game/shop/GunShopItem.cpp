#include "game/shop/GunShopItem.h"

#include <utility>

#include "game/shop/NotEnoughCash.h"
#include "game/shop/OwnedDisplay.h"
#include "game/state/Saturating.h"
#include "game/state/SavedVariables.h"
#include "game/state/Variables.h"
#include "platform/Services.h"

namespace centurion {

GunShopItem::GunShopItem(std::string soldKey, Kind kind) : soldKey_(std::move(soldKey)), kind_(kind) {}

void GunShopItem::Awake() { soldSlot_ = prefs().Resolve(soldKey_); }

void GunShopItem::Start() {
  if (priceText) priceText->SetText(PriceText(WeaponPrice));
  SavedVariables::Load();
  if (kind_ == Kind::AlwaysOwned) prefs().SetInt(soldSlot_, 1);
  IsGunSold = prefs().GetInt(soldSlot_);
  if (IsGunSold == 1) ApplyOwnedDisplay();
}

// Hiding the view ends the waiting routine; the purchase it would have shown is
// complete, so the owned display follows as soon as the item is shown again (and
// the refusal of further presses ends with it).
void GunShopItem::OnEnable() {
  if (!purchasePending_) return;
  ApplyOwnedDisplay();
  purchasePending_ = false;
}

void GunShopItem::Update() {
  IsGunSold = prefs().GetInt(soldSlot_);
  if (BuyButton && Variables::playerMoney >= WeaponPrice && IsGunSold == 0) BuyButton->SetInteractable(true);
}

void GunShopItem::buyGun() {
  if (kind_ == Kind::AlwaysOwned) return;
  // The button is still on screen until the owned display applies; this gun is paid for.
  if (purchasePending_) return;
  if (Variables::playerMoney < WeaponPrice) {
    NotEnoughCash::Open(NotEnoghcashPanal, WeaponPrice);
    return;
  }
  Variables::playerMoney = SaturatingSub(Variables::playerMoney, WeaponPrice);
  prefs().SetInt(soldSlot_, 1);
  purchasePending_ = true;
  StartCoroutine(WaitTToClick());
  SavedVariables::SaveVariables();
}

Routine GunShopItem::WaitTToClick() {
  co_await WaitForSeconds(0.1);
  ApplyOwnedDisplay();
  purchasePending_ = false;
}

void GunShopItem::ApplyOwnedDisplay() {
  ShowOwnedDisplay(gameObject(), BuyButton, EquipText, priceTextDisplay, LockPanal);
}

void GunShopItem::RegisterBase(Registry& r) {
  using G = GunShopItem;
  r.Base<G>("GunShopItem")
      .Fields("WeaponPrice", &G::WeaponPrice, "IsGunSold", &G::IsGunSold, "BuyButton", &G::BuyButton,
              "EquipText", &G::EquipText, "priceText", &G::priceText, "priceTextDisplay",
              &G::priceTextDisplay, "LockPanal", &G::LockPanal)
      .Operation("buyGun", &G::buyGun);
}

}  // namespace centurion
