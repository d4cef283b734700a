/*
 * Mixes one-shot and looping sounds into a single float stream. Calls from the game add, change or
 * remove entries in a shared voice list, and SDL's audio thread walks that list to sum the
 * samples. Each voice has its own read position, so one clip can sound several times at once.
 * Edits to the list sit between Lock and Unlock because the callback may run at any moment.
 */
#include "desktop/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace centurion::desktop {
namespace {
constexpr std::size_t kMaxOneShots = 32;
constexpr float kMusicLoopVolume = 0.6f;
}  // namespace

AudioMixer::AudioMixer() {
  if ((SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = SoundBank::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &AudioMixer::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Allowing no format changes makes SDL convert for the hardware, so Mix can count on mono floats
  // at kRate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  // SDL opens devices paused; the callback starts only after this.
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

AudioMixer::~AudioMixer() {
  // Closing ends the callback before the voice list it reads is destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void AudioMixer::Lock() const {
  if (device_ != 0) SDL_LockAudioDevice(device_);
}
void AudioMixer::Unlock() const {
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void AudioMixer::PlayOnce(const std::string& clip, float volume) {
  if (clip.empty() || paused_) return;
  // Fetched before locking, so a slow fetch cannot hold up the callback.
  auto samples = bank_.Get(clip);
  Lock();
  const auto isOneShot = [](const Voice& v) { return v.loopKey == nullptr; };
  if (static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), isOneShot)) >= kMaxOneShots) {
    // The oldest one-shot makes room; loops stay.
    voices_.erase(std::find_if(voices_.begin(), voices_.end(), isOneShot));
  }
  voices_.push_back({std::move(samples), 0, std::clamp(volume, 0.f, 1.f), nullptr, false});
  Unlock();
}

void AudioMixer::StartLoop(const void* key, const std::string& clip, LoopKind kind) {
  if (clip.empty() || key == nullptr) return;
  auto samples = bank_.Get(clip);
  const bool music = kind == LoopKind::Music;
  Lock();
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.loopKey == key; });
  // A key that already loops keeps its voice and position, even if the clip differs. A new world
  // loop starts silent until SetLoopVolume raises it.
  if (it == voices_.end())
    voices_.push_back({std::move(samples), 0, music ? kMusicLoopVolume : 0.f, key, music});
  Unlock();
}

void AudioMixer::SetLoopVolume(const void* key, float volume) {
  // NaN would pass through clamp and spoil the mix, so it becomes silence.
  volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
  Lock();
  for (Voice& v : voices_)
    if (v.loopKey == key && key != nullptr) v.volume = volume;
  Unlock();
}

void AudioMixer::StopLoop(const void* key) {
  Lock();
  std::erase_if(voices_, [&](const Voice& v) { return v.loopKey == key; });
  Unlock();
}

bool AudioMixer::IsLooping(const void* key) const {
  Lock();
  const bool found =
      std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.loopKey == key; });
  Unlock();
  return found;
}

void AudioMixer::SetPaused(bool paused) {
  Lock();
  paused_ = paused;
  Unlock();
}

void AudioMixer::SetMuted(bool muted) {
  if (muted == muted_) return;
  Lock();
  muted_ = muted;
  Unlock();
}

void AudioMixer::SetVolumes(float music, float effects) {
  music = std::isfinite(music) ? std::clamp(music, 0.f, 1.f) : 1.f;
  effects = std::isfinite(effects) ? std::clamp(effects, 0.f, 1.f) : 1.f;
  if (music == musicVolume_ && effects == effectsVolume_) return;
  Lock();
  musicVolume_ = music;
  effectsVolume_ = effects;
  Unlock();
}

std::size_t AudioMixer::VoiceCount() const {
  Lock();
  const std::size_t n = voices_.size();
  Unlock();
  return n;
}

void AudioMixer::Callback(void* self, std::uint8_t* stream, int bytes) {
  static_cast<AudioMixer*>(self)->Mix(reinterpret_cast<float*>(stream),
                                      bytes / static_cast<int>(sizeof(float)));
}

void AudioMixer::Mix(float* out, int count) {
  std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(count));
  // Returning before any position moves lets voices resume where they stopped.
  if (paused_ || muted_) return;
  for (Voice& v : voices_) {
    const Samples& s = *v.samples;
    const float gain = v.volume * (v.music ? musicVolume_ : effectsVolume_);
    if (gain == 0.f && v.loopKey) {
      // A silent loop keeps its place without being mixed.
      if (!s.empty()) v.position = (v.position + static_cast<std::size_t>(count)) % s.size();
      continue;
    }
    for (int i = 0; i < count; ++i) {
      if (v.position >= s.size()) {
        if (!v.loopKey) break;
        v.position = 0;
      }
      out[i] += s[v.position++] * gain;
    }
  }
  // Finished one-shots go only after the loop above, since erasing inside it would invalidate its
  // iterators.
  std::erase_if(voices_, [](const Voice& v) { return !v.loopKey && v.position >= v.samples->size(); });
  // Voices add up past full scale: two at 0.8 give 1.6, cut to 1.
  for (int i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace centurion::desktop
