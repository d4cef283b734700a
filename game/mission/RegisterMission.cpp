/*
 * Makes the mission components known to the registry and gives outside code one call for resetting
 * the mission's static state.
 */
#include "game/mission/CharacterDamage.h"
#include "game/mission/EnemyKilled_ScorePopup.h"
#include "game/mission/LevelLoadFade.h"
#include "game/mission/LevelManager.h"
#include "game/mission/LocationDamage.h"
#include "game/mission/MissionStartSound.h"
#include "platform/Registry.h"

namespace centurion {

// One line per class.
void RegisterMission(Registry& registry) {
  LevelManager::Register(registry);
  LevelLoadFade::Register(registry);
  MissionStartSound::Register(registry);
  CharacterDamage::Register(registry);
  LocationDamage::Register(registry);
  EnemyKilled_ScorePopup::Register(registry);
}

// The statics outlive any single LevelManager object, so they need an explicit reset.
void ResetMissionStatics() { LevelManager::ResetStatics(); }

}  // namespace centurion
