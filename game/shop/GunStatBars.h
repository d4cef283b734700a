#pragma once
// The stat bars of one gun in the shop, filled from the gun table when the item
// starts, so the bars say what the fight does: Damage (of a whole shot, every pellet
// together, splash included), FireRate (shots a second) and Range, each from 0 to the
// bar's maximum against the best gun of the table in that figure.

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"

namespace centurion {

class GunStatBars : public Component {
 public:
  std::int32_t gun = 0;
  GameObject* Damage = nullptr;
  GameObject* FireRate = nullptr;
  GameObject* Range = nullptr;

  void Start() override;

  static void Register(Registry& r);
};

}  // namespace centurion
