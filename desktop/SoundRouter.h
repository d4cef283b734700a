#pragma once
// Connects the world's sounds to the mixer. Every clip the game plays reaches the
// world's sound sink with where it sounds and how loud (so the driver's `sounds` still
// sees them all); the router queues them and, once per rendered frame, puts the
// listener at the player's head, starts loops for sources that loop and play (from
// their object, unless they are music), moves them with their objects, stops loops
// whose source stopped or is gone, plays the queued one-shots (the start of a loop is
// not played twice) and applies the global audio pause. Only the nearest few loops in
// the world are heard, so a crowd murmurs instead of drowning the fight.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "desktop/AudioMixer.h"
#include "runtime/World.h"

namespace centurion::desktop {

class SoundRouter {
 public:
  static constexpr std::size_t kAudibleWorldLoops = 4;

  SoundRouter(rt::World& world, AudioMixer& mixer);
  ~SoundRouter();
  SoundRouter(const SoundRouter&) = delete;
  SoundRouter& operator=(const SoundRouter&) = delete;

  // listener: where the player hears from (none in menus: the listener stays put).
  void Sync(std::optional<Listener> listener = std::nullopt);
  // A sound of the window's own (footsteps, hit ticks, a bullet's impact): straight to
  // the mixer, so the game's record of played clips stays the headless one.
  void PlayEffect(const std::string& clip, float volume, std::optional<Vec3> at = std::nullopt);

 private:
  struct WorldLoop {
    float distance;
    const void* key;
  };
  void StartOrKeepLoop(const rt::Object& object, const rt::AudioSourceImpl& source,
                       std::vector<WorldLoop>& worldLoops, std::optional<Vec3> hearer);

  rt::World& world_;
  AudioMixer& mixer_;
  std::vector<rt::World::PlayedSound> pending_;
  struct Loop {
    std::string clip;
    bool music = false;
  };
  std::map<const void*, Loop> loops_;
};

}  // namespace centurion::desktop
