#include "desktop/SoundRouter.h"

#include <algorithm>
#include <set>

namespace centurion::desktop {

SoundRouter::SoundRouter(rt::World& world, AudioMixer& mixer) : world_(world), mixer_(mixer) {
  world_.SetSoundSink([this](const std::string& clip) {
    if (pending_.size() < 64) pending_.push_back(clip);
  });
}

SoundRouter::~SoundRouter() { world_.SetSoundSink(nullptr); }

void SoundRouter::Sync() {
  mixer_.SetPaused(world_.AudioPaused());
  std::set<const void*> live;
  for (rt::Object* object : world_.AllObjects()) {
    for (const auto& source : object->audioImpls()) {
      if (!source->loop() || !source->isPlaying() || source->clip().empty()) continue;
      const void* key = source.get();
      live.insert(key);
      auto it = loops_.find(key);
      if (it != loops_.end() && it->second == source->clip().name) continue;
      if (it != loops_.end()) mixer_.StopLoop(key);
      loops_[key] = source->clip().name;
      mixer_.StartLoop(key, source->clip().name);
      // The Play() that started the loop also recorded the clip once.
      auto queued = std::find(pending_.begin(), pending_.end(), source->clip().name);
      if (queued != pending_.end()) pending_.erase(queued);
    }
  }
  for (auto it = loops_.begin(); it != loops_.end();) {
    if (live.count(it->first) == 0) {
      mixer_.StopLoop(it->first);
      it = loops_.erase(it);
    } else {
      ++it;
    }
  }
  for (const std::string& clip : pending_) mixer_.PlayOnce(clip);
  pending_.clear();
}

void SoundRouter::PlayEffect(const std::string& clip, float volume) { mixer_.PlayOnce(clip, volume); }

}  // namespace centurion::desktop
