#pragma once
// The player's ordered weapon list. The order is the scene data's `weaponOrder`;
// left empty, it is the weapon children of this object in file order.

#include <vector>

#include "platform/Fps.h"
#include "platform/Registry.h"

namespace centurion::rt {

class PlayerWeaponsImpl final : public PlayerWeapons {
 public:
  std::vector<GameObject*> weaponOrderObjects;

  void Awake() override;

  std::vector<FpsWeapon*> weaponOrder() const override;
  // The first weapon with that number, or nullptr.
  FpsWeapon* Find(std::int32_t weaponNumber) const;

  static void Register(Registry& r);
};

}  // namespace centurion::rt
