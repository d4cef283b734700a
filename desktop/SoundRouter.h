#pragma once
// Connects the world's sounds to the mixer. Every clip the game plays reaches the
// world's sound sink (so the driver's `sounds` still sees them all); the router
// queues them and, once per rendered frame, starts looping voices for sources that
// loop and play, stops loops whose source stopped or is gone, plays the queued
// one-shots (the start of a loop is not played twice) and applies the global audio
// pause. A loop whose clip is music plays as music; any other loop (an enemy's voice)
// is a sound in the world: it fades with its distance from the listener, and only the
// nearest few are heard, so a crowd murmurs instead of drowning the fight.

#include <map>
#include <optional>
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

  // listener: where the player hears from (none in menus: world loops play at half volume).
  void Sync(std::optional<Vec3> listener = std::nullopt);
  // How loud a world loop is at a distance from the listener (0 to 1).
  static float WorldLoopVolume(float distance);
  static constexpr std::size_t kAudibleWorldLoops = 4;
  // A sound of the window's own (footsteps, hit ticks): straight to the mixer, so the
  // game's record of played clips stays the headless one.
  void PlayEffect(const std::string& clip, float volume);

 private:
  rt::World& world_;
  AudioMixer& mixer_;
  std::vector<std::string> pending_;
  void StartOrKeepLoop(const rt::Object& object, const rt::AudioSourceImpl& source,
                       std::vector<std::pair<float, const void*>>& worldLoops, std::optional<Vec3> listener);
  void SetWorldLoopVolumes(std::vector<std::pair<float, const void*>>& worldLoops, bool hasListener);
  struct Loop {
    std::string clip;
    bool music = false;
  };
  std::map<const void*, Loop> loops_;
};

}  // namespace centurion::desktop
