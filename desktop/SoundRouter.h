#pragma once
// Connects the world's sounds to the mixer. Every clip the game plays reaches the
// world's sound sink (so the driver's `sounds` still sees them all); the router
// queues them and, once per rendered frame, starts looping voices for sources that
// loop and play (music), stops loops whose source stopped or is gone, plays the
// queued one-shots (the start of a loop is not played twice) and applies the
// global audio pause.

#include <map>
#include <string>
#include <vector>

#include "desktop/AudioMixer.h"
#include "runtime/World.h"

namespace centurion::desktop {

class SoundRouter {
 public:
  SoundRouter(rt::World& world, AudioMixer& mixer);
  ~SoundRouter();
  SoundRouter(const SoundRouter&) = delete;
  SoundRouter& operator=(const SoundRouter&) = delete;

  void Sync();
  // A sound of the window's own (footsteps, hit ticks): straight to the mixer, so the
  // game's record of played clips stays the headless one.
  void PlayEffect(const std::string& clip, float volume);

 private:
  rt::World& world_;
  AudioMixer& mixer_;
  std::vector<std::string> pending_;
  std::map<const void*, std::string> loops_;
};

}  // namespace centurion::desktop
