/*
 * Turns the world's played clips and looping sources into mixer calls. The sink set in the
 * constructor only queues clip names; Sync then settles the loops, sets the world loops' volumes
 * and plays what is left in the queue. The loops it has started are kept from call to call, keyed
 * by source address. Loops must be handled before the one-shots, because starting a loop takes its
 * own clip out of the queue.
 */
#include "desktop/SoundRouter.h"

#include <algorithm>
#include <set>

namespace centurion::desktop {
namespace {
constexpr float kWorldLoopGain = 0.35f;
constexpr float kHalfVolumeDistance = 6.f;  // metres
}  // namespace

SoundRouter::SoundRouter(rt::World& world, AudioMixer& mixer) : world_(world), mixer_(mixer) {
  world_.SetSoundSink([this](const std::string& clip) {
    // Clips beyond 64 between two Syncs are dropped, so the queue stays bounded when no frame
    // drains it.
    if (pending_.size() < 64) pending_.push_back(clip);
  });
}

// The sink captures this, so it must be gone before the router is; the world has to outlive the
// router.
SoundRouter::~SoundRouter() { world_.SetSoundSink(nullptr); }

// 0 m gives 0.35, 6 m 0.175 and 12 m 0.07; a negative distance counts as 0.
float SoundRouter::WorldLoopVolume(float distance) {
  const float d = std::max(0.f, distance) / kHalfVolumeDistance;
  return kWorldLoopGain / (1.f + d * d);
}

void SoundRouter::Sync(std::optional<Vec3> listener) {
  mixer_.SetPaused(world_.AudioPaused());
  std::set<const void*> live;
  std::vector<std::pair<float, const void*>> worldLoops;  // (distance, key)
  for (rt::Object* object : world_.AllObjects()) {
    for (const auto& source : object->audioImpls()) {
      if (!source->loop() || !source->isPlaying() || source->clip().empty()) continue;
      live.insert(source.get());
      StartOrKeepLoop(*object, *source, worldLoops, listener);
    }
  }
  // The keys are only compared, not dereferenced, so a source that no longer exists is stopped the
  // same way.
  for (auto it = loops_.begin(); it != loops_.end();) {
    if (live.count(it->first) == 0) {
      mixer_.StopLoop(it->first);
      it = loops_.erase(it);
    } else {
      ++it;
    }
  }
  SetWorldLoopVolumes(worldLoops, listener.has_value());
  for (const std::string& clip : pending_) mixer_.PlayOnce(clip);
  pending_.clear();
}

void SoundRouter::StartOrKeepLoop(const rt::Object& object, const rt::AudioSourceImpl& source,
                                  std::vector<std::pair<float, const void*>>& worldLoops,
                                  std::optional<Vec3> listener) {
  const void* key = &source;
  const std::string& clip = source.clip().name;
  auto it = loops_.find(key);
  // A source that changes its clip gets its old loop stopped and a new one under the same key.
  if (it == loops_.end() || it->second.clip != clip) {
    if (it != loops_.end()) mixer_.StopLoop(key);
    // What the clip is (music or a sound in the world) is decided once, when it starts.
    const bool music = SoundBank::KindOf(clip) == SoundBank::Kind::Music;
    it = loops_.insert_or_assign(key, Loop{clip, music}).first;
    mixer_.StartLoop(key, clip, music ? AudioMixer::LoopKind::Music : AudioMixer::LoopKind::World);
    // The Play() that started the loop also recorded the clip once.
    auto queued = std::find(pending_.begin(), pending_.end(), clip);
    if (queued != pending_.end()) pending_.erase(queued);
  }
  if (!it->second.music)
    worldLoops.emplace_back(listener ? Distance(*listener, object.position()) : 0.f, key);
}

void SoundRouter::SetWorldLoopVolumes(std::vector<std::pair<float, const void*>>& worldLoops,
                                      bool hasListener) {
  // Nearest first, ties by address. Loops past the limit get volume 0 but keep running, so they
  // can fade back in.
  std::sort(worldLoops.begin(), worldLoops.end());
  for (std::size_t i = 0; i < worldLoops.size(); ++i) {
    const auto [distance, key] = worldLoops[i];
    const float volume =
        i < kAudibleWorldLoops ? WorldLoopVolume(distance) * (hasListener ? 1.f : 0.5f) : 0.f;
    mixer_.SetLoopVolume(key, volume);
  }
}

void SoundRouter::PlayEffect(const std::string& clip, float volume) { mixer_.PlayOnce(clip, volume); }

}  // namespace centurion::desktop
