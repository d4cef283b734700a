#pragma once
// The not-enough-money panel a shop item opens when the player cannot pay: it says how
// many coins are missing for the price asked (ShowFor), and closes again.

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace centurion {

class NotEnoughCash : public Component {
 public:
  GameObject* notEnoughCashPanal = nullptr;
  // Says how many coins the player lacks (optional).
  Label* shortfallText = nullptr;

  void closePanal();
  // Writes the shortfall for a price into the panel's words.
  void ShowFor(std::int32_t price);
  // What a shop item does when the player cannot pay: the panel's words say how much is
  // missing, where the panel carries this component, and the panel opens.
  static void Open(GameObject* panel, std::int32_t price);

  static void Register(Registry& r);
};

}  // namespace centurion
