/*
 * Start launches a coroutine that does the waiting, so the start of the scene is not held up by
 * the delay.
 */
#include "game/mission/MissionStartSound.h"

#include "platform/Registry.h"

namespace centurion {

void MissionStartSound::Start() { StartCoroutine(Co_PlayStartSound()); }

Routine MissionStartSound::Co_PlayStartSound() {
  co_await WaitForSeconds(timeToWait);
  // With no source assigned, the routine simply ends after its wait.
  if (startSoundEffect) startSoundEffect->Play();
}

void MissionStartSound::Register(Registry& registry) {
  registry.Class<MissionStartSound>("MissionStartSound")
      .Field("startSoundEffect", &MissionStartSound::startSoundEffect)
      .Field("timeToWait", &MissionStartSound::timeToWait)
      .Operation("Co_PlayStartSound", &MissionStartSound::Co_PlayStartSound);
}

}  // namespace centurion
