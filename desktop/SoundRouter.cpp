/*
 * Carries the world's sounds to the mixer at each Sync. One-shot sounds gather in pending_ through
 * the world's sink between calls, while looping sources are found by walking the objects. loops_
 * remembers what was started, keyed by the source's address, so a Sync can tell new, changed and
 * ended loops apart. Loops come before the queue because starting one takes its own one-shot out
 * of pending_.
 */
#include "desktop/SoundRouter.h"

#include <algorithm>
#include <set>

namespace centurion::desktop {

SoundRouter::SoundRouter(rt::World& world, AudioMixer& mixer) : world_(world), mixer_(mixer) {
  world_.SetSoundSink([this](const rt::World::PlayedSound& sound) {
    // With 64 sounds waiting, further ones are dropped until Sync empties the queue.
    if (pending_.size() < 64) pending_.push_back(sound);
  });
}

// The sink captures this, so it must not outlive the router.
SoundRouter::~SoundRouter() { world_.SetSoundSink(nullptr); }

void SoundRouter::Sync(std::optional<Listener> listener) {
  mixer_.SetPaused(world_.AudioPaused());
  if (listener) mixer_.SetListener(*listener);
  const std::optional<Vec3> hearer = listener ? std::optional(listener->position) : std::nullopt;
  std::set<const void*> live;
  std::vector<WorldLoop> worldLoops;
  for (rt::Object* object : world_.AllObjects()) {
    for (const auto& source : object->audioImpls()) {
      if (!source->loop() || !source->isPlaying() || source->clip().empty()) continue;
      live.insert(source.get());
      StartOrKeepLoop(*object, *source, worldLoops, hearer);
    }
  }
  // A key missing from live stopped, lost its clip or vanished; it is only compared, not
  // dereferenced.
  for (auto it = loops_.begin(); it != loops_.end();) {
    if (live.count(it->first) == 0) {
      mixer_.StopLoop(it->first);
      it = loops_.erase(it);
    } else {
      ++it;
    }
  }
  // Nearest first, so the first kAudibleWorldLoops stay audible; without a listener every distance
  // is 0.
  std::sort(worldLoops.begin(), worldLoops.end(),
            [](const WorldLoop& a, const WorldLoop& b) { return a.distance < b.distance; });
  for (std::size_t i = 0; i < worldLoops.size(); ++i)
    mixer_.SetLoopAudible(worldLoops[i].key, i < kAudibleWorldLoops);
  for (const rt::World::PlayedSound& sound : pending_) mixer_.PlayOnce(sound.clip, sound.volume, sound.at);
  pending_.clear();
  mixer_.Reap();
}

void SoundRouter::StartOrKeepLoop(const rt::Object& object, const rt::AudioSourceImpl& source,
                                  std::vector<WorldLoop>& worldLoops, std::optional<Vec3> hearer) {
  const void* key = &source;
  const std::string& clip = source.clip().name;
  auto it = loops_.find(key);
  if (it == loops_.end() || it->second.clip != clip) {
    if (it != loops_.end()) mixer_.StopLoop(key);
    // What the clip is (music or a sound in the world) is decided once, when it starts.
    const bool music = mixer_.bank().Info(clip).kind == ClipKind::Music;
    it = loops_.insert_or_assign(key, Loop{clip, music}).first;
    mixer_.StartLoop(key, clip, object.position());
    // The Play() that started the loop also recorded the clip once.
    auto queued = std::find_if(pending_.begin(), pending_.end(),
                               [&clip](const rt::World::PlayedSound& s) { return s.clip == clip; });
    // Only one entry goes, so other one-shots of the same clip still play.
    if (queued != pending_.end()) pending_.erase(queued);
  }
  // Music is neither moved nor ranked by distance.
  if (it->second.music) return;
  mixer_.MoveLoop(key, object.position());
  worldLoops.push_back({hearer ? Distance(*hearer, object.position()) : 0.f, key});
}

void SoundRouter::PlayEffect(const std::string& clip, float volume, std::optional<Vec3> at) {
  mixer_.PlayOnce(clip, volume, at);
}

}  // namespace centurion::desktop
