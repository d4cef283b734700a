#pragma once
// Switches the shop between the views of its items: a gun button shows that gun's
// view and hides the other guns' views, a gear button does the same among the gear
// views; neither touches the other group, and nothing is stored.

#include <array>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"

namespace centurion {

class WeaponsMenu : public Component {
 public:
  GameObject* Gun1 = nullptr;
  GameObject* Gun2 = nullptr;
  GameObject* Gun3 = nullptr;
  GameObject* Gun4 = nullptr;
  GameObject* Gun5 = nullptr;
  GameObject* Gun6 = nullptr;
  GameObject* Gear1 = nullptr;
  GameObject* Gear2 = nullptr;
  GameObject* Gear3 = nullptr;

  void Gun1ButtonPressed();
  void Gun2ButtonPressed();
  void Gun3ButtonPressed();
  void Gun4ButtonPressed();
  void Gun5ButtonPressed();
  void Gun6ButtonPressed();
  void Gear1ButtonPressed();
  void Gear2ButtonPressed();
  void Gear3ButtonPressed();

  static void Register(Registry& r);

 private:
  void ShowGun(int index);
  void ShowGear(int index);
};

}  // namespace centurion
