/*
 * Fills in and opens the panel for a price the player cannot pay.
 */
#include "game/shop/NotEnoughCash.h"

#include <algorithm>
#include <string>

#include "game/state/Variables.h"

namespace centurion {

void NotEnoughCash::closePanal() {
  if (notEnoughCashPanal) notEnoughCashPanal->SetActive(false);
}

void NotEnoughCash::ShowFor(std::int32_t price) {
  // Subtracting in 64 bits keeps a large price minus a negative balance from overflowing. Price
  // 500 with 320 coins gives 180; a balance above the price gives 0.
  const std::int64_t missing = std::max<std::int64_t>(0, std::int64_t{price} - Variables::playerMoney);
  if (shortfallText) shortfallText->SetText("You need " + std::to_string(missing) + " more coins.");
}

void NotEnoughCash::Open(GameObject* panel, std::int32_t price) {
  if (!panel) return;
  // A panel without this component still opens, with its words unchanged.
  if (NotEnoughCash* self = panel->GetComponent<NotEnoughCash>()) self->ShowFor(price);
  panel->SetActive(true);
}

void NotEnoughCash::Register(Registry& r) {
  r.Class<NotEnoughCash>("NotEnoughCash")
      .Field("notEnoughCashPanal", &NotEnoughCash::notEnoughCashPanal)
      .Field("shortfallText", &NotEnoughCash::shortfallText)
      .Operation("closePanal", &NotEnoughCash::closePanal);
}

}  // namespace centurion
