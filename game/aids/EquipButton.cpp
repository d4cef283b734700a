/*
 * Sets up an item's button from one stored flag: Start does the reading and the locking, and the
 * variant decides whether Start or a later press shows the marker.
 */
#include "game/aids/EquipButton.h"

#include <utility>

#include "platform/Services.h"

namespace centurion {

EquipButton::EquipButton(std::string soldKey, Variant variant)
    : soldKey_(std::move(soldKey)), variant_(variant) {}

void EquipButton::Start() {
  IsGunEquiped = prefs().GetInt(soldKey_);
  const bool sold = IsGunEquiped == 1;
  if (variant_ == Variant::UnlockAndMark && !sold) return;
  // An unlock-and-mark item gets this far only when sold, so for it these two lines can only
  // unlock.
  if (LockImage) LockImage->SetActive(!sold);
  if (GunButton) GunButton->SetInteractable(sold);
  if (variant_ == Variant::UnlockAndMark && EquipedText) EquipedText->SetActive(true);
}

void EquipButton::ShowEquipedText() {
  if (variant_ == Variant::LockOrUnlock && EquipedText) EquipedText->SetActive(true);
}

void EquipButton::RegisterBase(Registry& r) {
  using E = EquipButton;
  r.Base<E>("EquipButton")
      .Fields("LockImage", &E::LockImage, "EquipedText", &E::EquipedText, "GunButton", &E::GunButton,
              "IsGunEquiped", &E::IsGunEquiped)
      .Operation("ShowEquipedText", &E::ShowEquipedText);
}

}  // namespace centurion
