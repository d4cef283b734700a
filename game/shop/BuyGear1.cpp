/*
 * Sells one piece of gear once, with the stored flag deciding ownership and IsGearSold only a copy
 * refreshed by Start and Update. A purchase takes the money and sets the flag at once, while the
 * owned display waits in a routine; purchasePending_ links the two, so OnEnable can finish what a
 * cut-off routine left. Awake resolves the slot that Start, Update and buyGear use, so it must run
 * first.
 */
#include "game/shop/BuyGear1.h"

#include <utility>

#include "game/shop/OwnedDisplay.h"
#include "game/state/Saturating.h"
#include "game/state/SavedVariables.h"
#include "game/state/Variables.h"
#include "platform/Services.h"

namespace centurion {

void BuyGear1::Awake() { soldSlot_ = prefs().Resolve("IsGearSold1"); }

void BuyGear1::Start() {
  SavedVariables::Load();
  IsGearSold = prefs().GetInt(soldSlot_);
  if (IsGearSold == 1) ApplyOwnedDisplay();
}

// Hiding the view ends the waiting routine; the purchase it would have shown is
// complete, so the owned display follows as soon as the item is shown again.
void BuyGear1::OnEnable() {
  if (!std::exchange(purchasePending_, false)) return;
  ApplyOwnedDisplay();
}

void BuyGear1::Update() {
  if (priceText) priceText->SetText(PriceText(WeaponPrice));
  IsGearSold = prefs().GetInt(soldSlot_);
  if (BuyButton) BuyButton->SetInteractable(Variables::playerMoney >= WeaponPrice && IsGearSold == 0);
}

void BuyGear1::buyGear() {
  if (Variables::playerMoney < WeaponPrice || prefs().GetInt(soldSlot_) == 1) return;
  Variables::playerMoney = SaturatingSub(Variables::playerMoney, WeaponPrice);
  prefs().SetInt(soldSlot_, 1);
  // Set before the routine starts, so the mark is there for OnEnable however early the wait is cut
  // off.
  purchasePending_ = true;
  StartCoroutine(WaitTToClick());
  // Comes after the deduction and the flag: with 500 money and a price of 200, the balance is
  // already 300 here.
  SavedVariables::SaveVariables();
}

Routine BuyGear1::WaitTToClick() {
  co_await WaitForSeconds(0.1);
  ApplyOwnedDisplay();
  purchasePending_ = false;
}

void BuyGear1::ApplyOwnedDisplay() {
  ShowOwnedDisplay(gameObject(), BuyButton, EquipText, priceTextDisplay, LockPanal);
}

void BuyGear1::Register(Registry& r) {
  r.Class<BuyGear1>("BuyGear1")
      .Field("WeaponPrice", &BuyGear1::WeaponPrice)
      .Field("IsGearSold", &BuyGear1::IsGearSold)
      .Field("BuyButton", &BuyGear1::BuyButton)
      .Field("EquipText", &BuyGear1::EquipText)
      .Field("priceText", &BuyGear1::priceText)
      .Field("priceTextDisplay", &BuyGear1::priceTextDisplay)
      .Field("LockPanal", &BuyGear1::LockPanal)
      .Operation("buyGear", &BuyGear1::buyGear)
      .Operation("WaitTToClick", &BuyGear1::WaitTToClick);
}

}  // namespace centurion
