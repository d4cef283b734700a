/*
 * Plays clips through OpenAL, one source per sounding voice and one cached buffer per clip. A
 * voice with a null loopKey is a one-shot, which Reap or the limit on one-shots removes; the
 * others are loops, found again by the caller's key until StopLoop. Without a device context_
 * stays null, no voice is ever made and the calls have no audible effect. Reap has to be called
 * regularly, since it is what frees the sources of finished one-shots.
 */
#include "desktop/AudioMixer.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace centurion::desktop {
namespace {

// Loops play at a fixed gain by kind; the volume passed by a caller counts for one-shots only.
constexpr float kMusicGain = 0.6f;
// A loop in the world is an enemy calling out: a murmur under the fight.
constexpr float kWorldLoopGain = 0.35f;
// Inverse distance, clamped: full volume within 3 m, half at 6 m, a tenth at 30 m.
constexpr float kReferenceDistance = 3.f;
// Beyond this the distance is clamped, so a sound stays at 3 / 120 = 0.025 of its volume rather
// than going silent.
constexpr float kMaxDistance = 120.f;

// The scene is left-handed (+x right of +z), OpenAL right-handed.
void ToAl(Vec3 v, ALfloat out[3]) {
  // Mirroring one axis changes the handedness. Positions and directions must both pass through
  // here, or left and right would disagree.
  out[0] = -v.x;
  out[1] = v.y;
  out[2] = v.z;
}

// std::clamp would let a NaN through, so values that aren't finite take the fallback instead.
float Clamped(float value, float fallback) {
  return std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : fallback;
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void SayNothing(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

// OpenAL Soft tries ALSA among its outputs; on a machine without a sound card ALSA's
// library writes a screen of its own errors, and OpenAL one more line. ALSA's handler
// is process-wide, so it is set to say nothing before OpenAL looks; OpenAL's log level
// comes from the environment, unless the user set it. The one line about a missing
// device is the game's own.
void QuietSoundLibraries() {
  ::setenv("ALSOFT_LOGLEVEL", "0", 0);
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  // Asks first for a copy the process already has, then loads one. Without the library there is
  // nothing to quiet.
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&SayNothing);
    // The library stays loaded: OpenAL Soft opens the same one and keeps the handler.
#endif
}

// A null deviceName opens the system's default device.
AudioMixer::AudioMixer(SoundBank bank, const char* deviceName) : bank_(std::move(bank)) {
  ALCdevice* device = alcOpenDevice(deviceName);
  if (!device) {
    problem_ = "no sound output device could be opened; the game plays silently";
    return;
  }
  Open(device, nullptr);
}

AudioMixer::AudioMixer(SoundBank bank, ALCdevice* device, const ALCint* contextAttributes)
    : bank_(std::move(bank)) {
  if (!device) {
    problem_ = "no sound output device was given; the game plays silently";
    return;
  }
  Open(device, contextAttributes);
}

// Takes ownership of the device: it is closed here on failure and otherwise by the destructor. The
// members are set only once the context is current, so a non-null context_ means that everything
// is ready.
void AudioMixer::Open(ALCdevice* device, const ALCint* contextAttributes) {
  ALCcontext* context = alcCreateContext(device, contextAttributes);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    problem_ = "the sound device refused a context; the game plays silently";
    return;
  }
  device_ = device;
  context_ = context;
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // Has to follow the assignment of context_, because SetListener does nothing without it.
  SetListener({});
}

AudioMixer::~AudioMixer() {
  if (!context_) return;
  // OpenAL refuses to delete a buffer that a source still uses, so the sources go first. Both need
  // the current context, and the device can close only after its context is destroyed.
  for (const Voice& v : voices_) Release(v);
  for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

// Converts and uploads a clip on its first use. A failed upload is stored as 0 too, so it isn't
// tried again at every play, and StartVoice turns it down.
ALuint AudioMixer::BufferOf(const std::string& clip) {
  if (const auto it = buffers_.find(clip); it != buffers_.end()) return it->second;
  // 16-bit mono: what every OpenAL plays, and what a positional source needs.
  const std::shared_ptr<const Samples> samples = bank_.Get(clip);
  std::vector<std::int16_t> pcm(samples->size());
  std::transform(samples->begin(), samples->end(), pcm.begin(), [](float s) {
    // Clamping before scaling stops loud samples from wrapping round: 1.5 becomes 32767, and 0.5
    // becomes 16384.
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
  });
  ALuint buffer = 0;
  // Clears an older error, so the check below reports on this upload alone.
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
               SoundBank::kRate);
  if (alGetError() != AL_NO_ERROR) {
    if (buffer) alDeleteBuffers(1, &buffer);
    buffer = 0;
  }
  buffers_.emplace(clip, buffer);
  return buffer;
}

bool AudioMixer::StartVoice(Voice voice, const std::string& clip, std::optional<Vec3> at, bool loop) {
  const ALuint buffer = BufferOf(clip);
  if (!buffer) return false;
  alGetError();
  alGenSources(1, &voice.source);
  if (alGetError() != AL_NO_ERROR) return false;  // out of sources: this one stays silent
  const ALuint s = voice.source;
  alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // Music and the player's own sounds sit on the listener; the rest in the world.
  const bool placed = at.has_value() && voice.kind != ClipKind::Music;
  ALfloat position[3] = {0.f, 0.f, 0.f};
  if (placed) ToAl(*at, position);
  // Relative to the listener at position zero means right at the ear, whichever way the player
  // moves.
  alSourcei(s, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
  alSourcefv(s, AL_POSITION, position);
  alSourcef(s, AL_REFERENCE_DISTANCE, kReferenceDistance);
  alSourcef(s, AL_MAX_DISTANCE, kMaxDistance);
  alSourcef(s, AL_ROLLOFF_FACTOR, 1.f);
  alSourcef(s, AL_GAIN, GainOf(voice));
  alSourcePlay(s);
  // A loop may start during a pause. Playing and then pausing it leaves it in the state from which
  // SetPaused resumes it.
  if (paused_) alSourcePause(s);
  voices_.push_back(voice);
  return true;
}

void AudioMixer::PlayOnce(const std::string& clip, float volume, std::optional<Vec3> at) {
  // One-shots asked for during a pause are dropped, not saved up for later.
  if (!context_ || clip.empty() || paused_) return;
  const auto isOneShot = [](const Voice& v) { return v.loopKey == nullptr; };
  // Voices are appended as they start, so the first one-shot found is the oldest.
  if (static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), isOneShot)) >= kMaxOneShots) {
    // The oldest one-shot makes room; loops stay.
    const auto oldest = std::find_if(voices_.begin(), voices_.end(), isOneShot);
    Release(*oldest);
    voices_.erase(oldest);
  }
  Voice voice;
  voice.kind = bank_.Info(clip).kind;
  voice.volume = Clamped(volume, 0.f);
  StartVoice(voice, clip, at, false);
}

void AudioMixer::StartLoop(const void* key, const std::string& clip, std::optional<Vec3> at) {
  // A key that already loops keeps its clip; to change it, stop the loop first. A null key is
  // refused because null marks a one-shot.
  if (!context_ || clip.empty() || key == nullptr || FindLoop(key) != voices_.end()) return;
  Voice voice;
  voice.loopKey = key;
  voice.kind = bank_.Info(clip).kind;
  StartVoice(voice, clip, at, true);
}

void AudioMixer::MoveLoop(const void* key, Vec3 at) {
  const auto it = FindLoop(key);
  if (it == voices_.end() || it->kind == ClipKind::Music) return;
  ALfloat position[3];
  ToAl(at, position);
  // A loop that began on the listener becomes a placed one with its first move.
  alSourcei(it->source, AL_SOURCE_RELATIVE, AL_FALSE);
  alSourcefv(it->source, AL_POSITION, position);
}

void AudioMixer::SetLoopAudible(const void* key, bool audible) {
  const auto it = FindLoop(key);
  if (it == voices_.end() || it->audible == audible) return;
  // An inaudible loop goes on running at gain 0, so it returns further into the clip instead of at
  // its start.
  it->audible = audible;
  alSourcef(it->source, AL_GAIN, GainOf(*it));
}

void AudioMixer::StopLoop(const void* key) {
  const auto it = FindLoop(key);
  if (it == voices_.end()) return;
  Release(*it);
  voices_.erase(it);
}

bool AudioMixer::IsLooping(const void* key) const { return FindLoop(key) != voices_.end(); }

float AudioMixer::LoopGain(const void* key) const {
  const auto it = FindLoop(key);
  return it == voices_.end() ? 0.f : GainOf(*it);
}

void AudioMixer::SetListener(const Listener& listener) {
  if (!context_) return;
  ALfloat position[3], forward[3];
  ToAl(listener.position, position);
  ToAl(listener.forward, forward);
  // OpenAL takes the forward vector and then the up vector, here straight up.
  const ALfloat orientation[6] = {forward[0], forward[1], forward[2], 0.f, 1.f, 0.f};
  alListenerfv(AL_POSITION, position);
  alListenerfv(AL_ORIENTATION, orientation);
}

void AudioMixer::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (const Voice& v : voices_) {
    if (paused)
      alSourcePause(v.source);
    else
      alSourcePlay(v.source);
  }
}

void AudioMixer::SetMuted(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  // Muting acts on the listener, so it also covers voices started later and leaves their own gains
  // untouched.
  if (context_) alListenerf(AL_GAIN, muted ? 0.f : 1.f);
}

void AudioMixer::SetVolumes(float music, float effects) {
  music = Clamped(music, 1.f);
  effects = Clamped(effects, 1.f);
  if (music == musicVolume_ && effects == effectsVolume_) return;
  musicVolume_ = music;
  effectsVolume_ = effects;
  ApplyGains();
}

float AudioMixer::GainOf(const Voice& v) const {
  if (!v.audible) return 0.f;
  if (v.kind == ClipKind::Music) return (v.loopKey ? kMusicGain : v.volume) * musicVolume_;
  return (v.loopKey ? kWorldLoopGain : v.volume) * effectsVolume_;
}

void AudioMixer::ApplyGains() {
  for (const Voice& v : voices_) alSourcef(v.source, AL_GAIN, GainOf(v));
}

void AudioMixer::Reap() {
  if (paused_) return;
  std::erase_if(voices_, [this](const Voice& v) {
    if (v.loopKey) return false;
    // If the query fails the state stays at stopped, so the voice is released rather than kept for
    // good.
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED) return false;
    Release(v);
    return true;
  });
}

std::vector<AudioMixer::Voice>::iterator AudioMixer::FindLoop(const void* key) {
  return std::find_if(voices_.begin(), voices_.end(),
                      [key](const Voice& v) { return key && v.loopKey == key; });
}

std::vector<AudioMixer::Voice>::const_iterator AudioMixer::FindLoop(const void* key) const {
  return std::find_if(voices_.begin(), voices_.end(),
                      [key](const Voice& v) { return key && v.loopKey == key; });
}

// Frees the source only. The caller must also erase the voice from voices_, or its dead source
// would be used again.
void AudioMixer::Release(const Voice& v) {
  alSourceStop(v.source);
  alDeleteSources(1, &v.source);
}

}  // namespace centurion::desktop
