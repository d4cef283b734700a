/*
 * Turns a button press into a change of visible view. Each press handler passes a fixed position
 * to ShowGun or ShowGear, which lists its group's views in button order and leaves the switching
 * to ShowOnly. No current selection is kept, so pressing the same button again gives the same
 * result.
 */
#include "game/shop/WeaponsMenu.h"

#include <cstddef>

namespace centurion {
namespace {

// N comes from the array passed in, so the six guns and three gear items share this loop. A null
// view is skipped; if the chosen one is null, the others are still hidden and none is shown.
template <std::size_t N>
void ShowOnly(const std::array<GameObject*, N>& views, std::size_t shown) {
  for (std::size_t i = 0; i < N; ++i)
    if (views[i]) views[i]->SetActive(i == shown);
}

}  // namespace

void WeaponsMenu::ShowGun(int index) {
  // The array order ties index to view, so it must match the handlers below. A negative index
  // would become a huge unsigned value and hide all six.
  ShowOnly(std::array<GameObject*, 6>{Gun1, Gun2, Gun3, Gun4, Gun5, Gun6}, static_cast<std::size_t>(index));
}

void WeaponsMenu::ShowGear(int index) {
  ShowOnly(std::array<GameObject*, 3>{Gear1, Gear2, Gear3}, static_cast<std::size_t>(index));
}

// Button names count from 1 and positions from 0: Gun4ButtonPressed passes 3, which selects the
// fourth entry, Gun4.
void WeaponsMenu::Gun1ButtonPressed() { ShowGun(0); }
void WeaponsMenu::Gun2ButtonPressed() { ShowGun(1); }
void WeaponsMenu::Gun3ButtonPressed() { ShowGun(2); }
void WeaponsMenu::Gun4ButtonPressed() { ShowGun(3); }
void WeaponsMenu::Gun5ButtonPressed() { ShowGun(4); }
void WeaponsMenu::Gun6ButtonPressed() { ShowGun(5); }
void WeaponsMenu::Gear1ButtonPressed() { ShowGear(0); }
void WeaponsMenu::Gear2ButtonPressed() { ShowGear(1); }
void WeaponsMenu::Gear3ButtonPressed() { ShowGear(2); }

void WeaponsMenu::Register(Registry& r) {
  r.Class<WeaponsMenu>("WeaponsMenu")
      .Field("Gun1", &WeaponsMenu::Gun1)
      .Field("Gun2", &WeaponsMenu::Gun2)
      .Field("Gun3", &WeaponsMenu::Gun3)
      .Field("Gun4", &WeaponsMenu::Gun4)
      .Field("Gun5", &WeaponsMenu::Gun5)
      .Field("Gun6", &WeaponsMenu::Gun6)
      .Field("Gear1", &WeaponsMenu::Gear1)
      .Field("Gear2", &WeaponsMenu::Gear2)
      .Field("Gear3", &WeaponsMenu::Gear3)
      .Operation("Gun1ButtonPressed", &WeaponsMenu::Gun1ButtonPressed)
      .Operation("Gun2ButtonPressed", &WeaponsMenu::Gun2ButtonPressed)
      .Operation("Gun3ButtonPressed", &WeaponsMenu::Gun3ButtonPressed)
      .Operation("Gun4ButtonPressed", &WeaponsMenu::Gun4ButtonPressed)
      .Operation("Gun5ButtonPressed", &WeaponsMenu::Gun5ButtonPressed)
      .Operation("Gun6ButtonPressed", &WeaponsMenu::Gun6ButtonPressed)
      .Operation("Gear1ButtonPressed", &WeaponsMenu::Gear1ButtonPressed)
      .Operation("Gear2ButtonPressed", &WeaponsMenu::Gear2ButtonPressed)
      .Operation("Gear3ButtonPressed", &WeaponsMenu::Gear3ButtonPressed);
}

}  // namespace centurion
