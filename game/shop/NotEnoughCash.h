#pragma once
// Closes the not-enough-money panel that a shop item opens when the player cannot pay.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"

namespace centurion {

class NotEnoughCash : public Component {
 public:
  GameObject* notEnoughCashPanal = nullptr;

  void closePanal();

  static void Register(Registry& r);
};

}  // namespace centurion
