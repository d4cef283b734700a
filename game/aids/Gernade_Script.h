#pragma once
// Grenades in a mission: shows the stored grenade count, fills the grenade weapon
// from it once, one second of game time after the scene starts (the wait stands
// still while the game is paused), and spends it as grenades are thrown.
//
// It is the FPS framework's hook for shots of weapons without a magazine: every
// such shot lowers the weapon's own ammunition by one, and only a shot of the
// grenade weapon (weaponNumber) also lowers the stored count, never below 0. With no
// Gernade_Script in the scene, no shot touches the stored count.

#include <cstdint>

#include "game/mission/CachedText.h"
#include "platform/Component.h"
#include "platform/Fps.h"
#include "platform/Registry.h"
#include "platform/Routine.h"
#include "platform/Widgets.h"

namespace centurion {

class Gernade_Script : public Component, public ShotSpendHook {
 public:
  Label* RemainingGrenades = nullptr;
  std::int32_t weaponNumber = 10;

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnShotSpendsAmmo(FpsWeapon& weapon) override;

  // Adds the stored count to the grenade weapon's ammunition after one second.
  Routine FillGrenadeWeapon();

  static void Register(Registry& r);

 private:
  CachedText<std::int32_t> countText_;
  ShownText shownCount_;
};

}  // namespace centurion
