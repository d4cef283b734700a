/*
 * Adds to the shared gun item a few operations that change the preference store or the player
 * variables directly, bypassing the purchase logic.
 */
#include "game/shop/BuyGun1.h"

#include "game/state/Saturating.h"
#include "game/state/SavedVariables.h"
#include "game/state/Variables.h"
#include "platform/Services.h"

namespace centurion {

// Writes the stored flag only; no variable or display changes here.
void BuyGun1::Gun1Equiped() { prefs().SetInt("IsGun1Equiped", 1); }

void BuyGun1::ResetButton() { prefs().DeleteAll(); }

void BuyGun1::AddMoney() {
  Variables::playerMoney = SaturatingAdd(Variables::playerMoney, 10000);
  SavedVariables::SaveVariables();
}

// Starting from 3000, the balance becomes -2000 and is saved that way.
void BuyGun1::ReduceMoney() {
  Variables::playerMoney = SaturatingSub(Variables::playerMoney, 5000);
  SavedVariables::SaveVariables();
}

// Clears the money and both look settings along with the health packs, then saves once.
void BuyGun1::ReduceHealth() {
  Variables::totalHealthPacks = 0;
  Variables::SensitivityValue = 0.f;
  Variables::SmoothnessValue = 0.f;
  Variables::playerMoney = 0;
  SavedVariables::SaveVariables();
}

void BuyGun1::Register(Registry& r) {
  RegisterItem<BuyGun1>(r, "BuyGun1", Kind::ForSale)
      .Operation("Gun1Equiped", &BuyGun1::Gun1Equiped)
      .Operation("ResetButton", &BuyGun1::ResetButton)
      .Operation("AddMoney", &BuyGun1::AddMoney)
      .Operation("ReduceMoney", &BuyGun1::ReduceMoney)
      .Operation("ReduceHealth", &BuyGun1::ReduceHealth);
}

}  // namespace centurion
