/*
 * Deactivates the wired panel object when closePanal runs, and does nothing while that reference
 * is null; Register exposes both by name.
 */
#include "game/shop/NotEnoughCash.h"

namespace centurion {

void NotEnoughCash::closePanal() {
  if (notEnoughCashPanal) notEnoughCashPanal->SetActive(false);
}

void NotEnoughCash::Register(Registry& r) {
  r.Class<NotEnoughCash>("NotEnoughCash")
      .Field("notEnoughCashPanal", &NotEnoughCash::notEnoughCashPanal)
      .Operation("closePanal", &NotEnoughCash::closePanal);
}

}  // namespace centurion
