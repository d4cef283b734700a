/*
 * Enters the mission-aid components in the given registry, one call per class. EquipButton goes in
 * first, through RegisterBase instead of Register, ahead of the gun and gear buttons. A new aid
 * needs its include and its call here.
 */
#include "game/aids/EquipButton.h"
#include "game/aids/GearEquip1.h"
#include "game/aids/GearEquip2.h"
#include "game/aids/Gernade_Script.h"
#include "game/aids/GunEquip1.h"
#include "game/aids/GunEquip2.h"
#include "game/aids/GunEquip3.h"
#include "game/aids/GunEquip4.h"
#include "game/aids/GunEquip5.h"
#include "game/aids/GunEquip6.h"
#include "game/aids/HealthButton_Script.h"
#include "game/aids/HealthSlider_script.h"
#include "game/aids/SpawnPoint.h"
#include "platform/Registry.h"

namespace centurion {

void RegisterAids(Registry& registry) {
  EquipButton::RegisterBase(registry);
  GunEquip1::Register(registry);
  GunEquip2::Register(registry);
  GunEquip3::Register(registry);
  GunEquip4::Register(registry);
  GunEquip5::Register(registry);
  GunEquip6::Register(registry);
  GearEquip1::Register(registry);
  GearEquip2::Register(registry);
  HealthButton_Script::Register(registry);
  HealthSlider_script::Register(registry);
  Gernade_Script::Register(registry);
  SpawnPoint::Register(registry);
}

// Does nothing: a call leaves the state of these classes as it stands.
void ResetAidsStatics() {}

}  // namespace centurion
