/*
 * Registers the state classes, provides the sound volumes as a service and resets the state
 * between runs.
 */
#include "game/state/MultiIndexSaving.h"
#include "game/state/PlayerScript.h"
#include "game/state/PlayerSoundVolumes.h"
#include "game/state/SavedVariables.h"
#include "game/state/VariableRegistry.h"
#include "game/state/Variables.h"
#include "platform/Registry.h"

namespace centurion {

void RegisterState(Registry& registry) {
  Variables::Register(registry);
  SavedVariables::Register(registry);
  PlayerScript::Register(registry);
  MultiIndexSaving::Register(registry);
  // Being static, the object outlives this call, so a reference to it stays valid afterwards.
  static PlayerSoundVolumes soundVolumes;  // holds nothing of its own: the variables are per thread
  registry.Provide<SoundVolumes>(soundVolumes);
}

// The extra variables are per thread, so only the calling thread's list is emptied.
void ResetStateStatics() {
  Variables::ResetToDefaults();
  SetExtraVariablesForTesting({});
}

}  // namespace centurion
