#pragma once
// Plays sounds through one SDL2 audio device (mono float, 44.1 kHz): one-shot voices
// and looping voices keyed by their source (music that survives scene loads keeps
// playing while its source lives). A loop is either music or a sound in the world (an
// enemy's voice), whose volume the caller sets as its source moves. Paused, the mixer
// outputs silence, holds every voice where it is, and drops new one-shots. Two volumes
// scale the output as it is mixed: the music volume the music loops, the effects volume
// every other voice; a change is heard within one device buffer. Loops never take a
// one-shot's room, so a crowd of enemies cannot silence the player's gun. Without an audio device (CI, no
// sound card) every call still works and plays nothing. Calls come from the game thread; the device callback
// only touches the voice list under SDL's device lock.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktop/SoundBank.h"

namespace centurion::desktop {

class AudioMixer {
 public:
  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  bool hasDevice() const { return device_ != 0; }
  void PlayOnce(const std::string& clip, float volume = 1.f);
  enum class LoopKind { Music, World };
  void StartLoop(const void* key, const std::string& clip, LoopKind kind = LoopKind::Music);
  // A loop's own volume (0 to 1), e.g. from its source's distance; unknown keys are ignored.
  void SetLoopVolume(const void* key, float volume);
  void StopLoop(const void* key);
  bool IsLooping(const void* key) const;
  void SetPaused(bool paused);
  // Muted (the window is in the background), the mixer outputs silence as paused does,
  // whatever the game's own pause says.
  void SetMuted(bool muted);
  bool muted() const { return muted_; }
  // Volumes from 0 to 1 (others are clamped).
  void SetVolumes(float music, float effects);
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }
  bool paused() const { return paused_; }
  // Voices currently sounding (for tests and the frame overlay).
  std::size_t VoiceCount() const;
  // Renders count samples of the voices into out (the device's callback does this
  // under the device lock; without a device, tests call it directly).
  void Mix(float* out, int count);

 private:
  struct Voice {
    std::shared_ptr<const Samples> samples;
    std::size_t position = 0;
    float volume = 1.f;
    const void* loopKey = nullptr;  // null for a one-shot
    bool music = false;
  };
  static void Callback(void* self, std::uint8_t* stream, int bytes);
  void Lock() const;
  void Unlock() const;

  SoundBank bank_;
  std::uint32_t device_ = 0;
  bool paused_ = false;
  bool muted_ = false;
  float musicVolume_ = 1.f;
  float effectsVolume_ = 1.f;
  std::vector<Voice> voices_;
};

}  // namespace centurion::desktop
