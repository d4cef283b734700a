#pragma once
// Plays the mission's start sound once, timeToWait seconds of scaled game time
// after the scene starts; paused game time delays it.

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Widgets.h"

namespace centurion {

class Registry;

class MissionStartSound : public Component {
 public:
  AudioSource* startSoundEffect = nullptr;
  float timeToWait = 2.f;

  void Start() override;

  Routine Co_PlayStartSound();

  static void Register(Registry& registry);
};

}  // namespace centurion
