/*
 * Restores the player variables to their start values and publishes them by name in the registry.
 * Both work on the calling thread's set.
 */
#include "game/state/Variables.h"

#include "platform/Registry.h"

namespace centurion {

// Repeats the initial values in the class definition; change a default in both places, or a reset
// run would start differently from a new thread. The preference store is not touched.
void Variables::ResetToDefaults() {
  volumeMusic = 1.f;
  volumeSFX = 1.f;
  playerExpereience = 0;
  playerMoney = 0;
  playerMoneyGained = 0;
  // Must stay above zero: levelling doubles it, so a threshold of 0 would remain 0 and every kill
  // would gain a level.
  playerExpereinceTillNextLevel = 100;
  playerLevel = 1;
  totalHealthPacks = 3;
  totalGernades = 3;
  playerName.clear();
  moveSpeed = 1.f;
  attackSpeed = 3.f;
  SensitivityValue = 0.f;
  SmoothnessValue = 0.f;
  newData = 0.f;
}

void Variables::Register(Registry& registry) {
  // The addresses passed are those of the registering thread's copies.
  registry.Class<Variables>("Variables")
      .StaticField("volumeMusic", &Variables::volumeMusic)
      .StaticField("volumeSFX", &Variables::volumeSFX)
      .StaticField("playerExpereience", &Variables::playerExpereience)
      .StaticField("playerMoney", &Variables::playerMoney)
      .StaticField("playerMoneyGained", &Variables::playerMoneyGained)
      .StaticField("playerExpereinceTillNextLevel", &Variables::playerExpereinceTillNextLevel)
      .StaticField("playerLevel", &Variables::playerLevel)
      .StaticField("totalHealthPacks", &Variables::totalHealthPacks)
      .StaticField("totalGernades", &Variables::totalGernades)
      .StaticField("playerName", &Variables::playerName)
      .StaticField("moveSpeed", &Variables::moveSpeed)
      .StaticField("attackSpeed", &Variables::attackSpeed)
      .StaticField("SensitivityValue", &Variables::SensitivityValue)
      .StaticField("SmoothnessValue", &Variables::SmoothnessValue)
      .StaticField("newData", &Variables::newData);
}

}  // namespace centurion
