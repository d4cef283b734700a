#pragma once
// The player's music and effects volumes as the window's mixer and settings screen
// see them: the game's SoundVolumes (provided through the registry), read every frame
// so the mixer follows whatever set them, and written by the settings screen, which
// the game then saves with the rest of the player's state. A game that provides none
// plays at full volume and cannot change it; available() says which.

#include "platform/Registry.h"
#include "platform/SoundVolumes.h"

namespace centurion::desktop {

class PlayerVolumes {
 public:
  explicit PlayerVolumes(const Registry& registry) : game_(registry.Provided<SoundVolumes>()) {}

  bool available() const { return game_ != nullptr; }
  float music() const { return game_ ? game_->music() : 1.f; }
  float effects() const { return game_ ? game_->effects() : 1.f; }
  // Sets both and saves them; false when the game keeps no volumes.
  bool Set(float music, float effects) {
    if (game_) game_->Set(music, effects);
    return game_ != nullptr;
  }

 private:
  SoundVolumes* game_;
};

}  // namespace centurion::desktop
