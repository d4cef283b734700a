#pragma once
// The window's sound, on OpenAL (OpenAL Soft on the desktop, the browser's OpenAL in
// the web build): only OpenAL 1.1's sources, buffers, listener and distance model, so
// both play it alike.
//
// A clip's kind (SoundBank, from data) decides how it plays: music at the music volume,
// heard alike wherever the listener is; effects and voices at the effects volume, from
// a place in the world where they have one (a shot, an impact, an enemy's voice), fading
// with the distance from the listener (inverse distance: full within 3 m, half at 6 m)
// and panned by where they are from the listener's head; without a place they play as
// the player's own sounds (a click, a footstep). Loops are keyed by their source and
// keep playing while it lives; one-shots end by themselves. At most 32 one-shots sound
// at once (the oldest makes room), and loops never take a one-shot's room, so a crowd of
// enemies cannot silence the player's gun. Paused, every voice holds where it is and new
// one-shots are dropped; muted (the window in the background), nothing is heard.
//
// Without an output device (no sound card, CI under Xvfb) every call still works and
// plays nothing; problem() says why in one line. Positions are the scene's (left-handed:
// +x is to the right of +z); they are mirrored into OpenAL's right-handed space here.
// Calls come from the game thread only.

#include <AL/al.h>
#include <AL/alc.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "desktop/SoundBank.h"
#include "platform/Math.h"

namespace centurion::desktop {

// Keeps the sound libraries from writing their own lines about a missing device (a
// machine without a sound card); call it at start, before any thread runs.
void QuietSoundLibraries();

// Where the player hears from: the head, looking along forward.
struct Listener {
  Vec3 position;
  Vec3 forward{0.f, 0.f, 1.f};
};

class AudioMixer {
 public:
  static constexpr std::size_t kMaxOneShots = 32;

  // Plays on the system's default output device, or on the one named.
  explicit AudioMixer(SoundBank bank, const char* deviceName = nullptr);
  // Plays on an opened device, with these context attributes (tests render through
  // OpenAL Soft's loopback device); the mixer closes it.
  AudioMixer(SoundBank bank, ALCdevice* device, const ALCint* contextAttributes);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  bool hasDevice() const { return context_ != nullptr; }
  // Why there is no sound, or empty.
  const std::string& problem() const { return problem_; }
  SoundBank& bank() { return bank_; }

  // A one-shot at a volume from 0 to 1: from `at` in the world, or the player's own.
  void PlayOnce(const std::string& clip, float volume = 1.f, std::optional<Vec3> at = std::nullopt);
  // A loop for `key`, of the clip's kind; a loop that is not music sounds from `at`.
  void StartLoop(const void* key, const std::string& clip, std::optional<Vec3> at = std::nullopt);
  void MoveLoop(const void* key, Vec3 at);
  // An inaudible loop keeps its place in the clip without being heard (a crowd's far voices).
  void SetLoopAudible(const void* key, bool audible);
  void StopLoop(const void* key);
  bool IsLooping(const void* key) const;

  void SetListener(const Listener& listener);
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  void SetMuted(bool muted);
  bool muted() const { return muted_; }
  // Volumes from 0 to 1 (others are clamped; not a number keeps full volume).
  void SetVolumes(float music, float effects);
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }

  // Ends the one-shots that have finished; the router calls it once a frame.
  void Reap();
  // Voices held now, loops and one-shots (for tests and the frame overlay).
  std::size_t VoiceCount() const { return voices_.size(); }
  // The gain a voice plays at before distance (for tests): 0 for an unknown loop key.
  float LoopGain(const void* key) const;

 private:
  struct Voice {
    ALuint source = 0;
    const void* loopKey = nullptr;  // null for a one-shot
    ClipKind kind = ClipKind::Effect;
    float volume = 1.f;
    bool audible = true;
  };
  void Open(ALCdevice* device, const ALCint* contextAttributes);
  ALuint BufferOf(const std::string& clip);
  bool StartVoice(Voice voice, const std::string& clip, std::optional<Vec3> at, bool loop);
  float GainOf(const Voice& voice) const;
  void ApplyGains();
  std::vector<Voice>::iterator FindLoop(const void* key);
  std::vector<Voice>::const_iterator FindLoop(const void* key) const;
  void Release(const Voice& voice);

  SoundBank bank_;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::string problem_;
  std::map<std::string, ALuint, std::less<>> buffers_;
  std::vector<Voice> voices_;  // in the order they started
  bool paused_ = false;
  bool muted_ = false;
  float musicVolume_ = 1.f;
  float effectsVolume_ = 1.f;
};

}  // namespace centurion::desktop
