#include "desktop/SoundBank.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace centurion::desktop {
namespace {

bool Has(const std::string& lower, const char* word) { return lower.find(word) != std::string::npos; }

std::uint32_t Fnv(const std::string& text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

// A tone with an attack and an exponential decay.
void AddTone(Samples& out, double start, double length, double freq, double gain, double decay) {
  const auto first = static_cast<std::size_t>(start * SoundBank::kRate);
  const auto count = static_cast<std::size_t>(length * SoundBank::kRate);
  if (out.size() < first + count) out.resize(first + count, 0.f);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / SoundBank::kRate;
    const double envelope = std::min(1.0, t / 0.005) * std::exp(-t * decay);
    out[first + i] += static_cast<float>(gain * envelope * std::sin(2.0 * std::numbers::pi * freq * t));
  }
}

// A noise burst, low-passed by a one-pole filter (lower cutoff, duller thump).
void AddNoise(Samples& out, double length, double gain, double decay, double smoothing, std::uint32_t seed) {
  const auto count = static_cast<std::size_t>(length * SoundBank::kRate);
  if (out.size() < count) out.resize(count, 0.f);
  double filtered = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double white = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    filtered += (white - filtered) * (1.0 - smoothing);
    const double t = static_cast<double>(i) / SoundBank::kRate;
    out[i] += static_cast<float>(gain * filtered * std::exp(-t * decay));
  }
}

// A muffled syllable: a buzzing voice pitch through a soft filter, rising and falling.
void AddSyllable(Samples& out, double start, double length, double pitch, double gain) {
  const auto first = static_cast<std::size_t>(start * SoundBank::kRate);
  const auto count = static_cast<std::size_t>(length * SoundBank::kRate);
  if (out.size() < first + count) out.resize(first + count, 0.f);
  double phase = 0.0, filtered = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / SoundBank::kRate;
    phase += pitch * (1.0 + 0.08 * std::sin(2.0 * std::numbers::pi * 5.0 * t)) / SoundBank::kRate;
    const double buzz = 2.0 * (phase - std::floor(phase)) - 1.0;
    filtered += (buzz - filtered) * 0.08;
    const double envelope = std::sin(std::numbers::pi * t / length);
    out[first + i] += static_cast<float>(gain * envelope * filtered);
  }
}

// Air moving past: noise that swells and dies away.
void AddWhoosh(Samples& out, double length, double gain, std::uint32_t seed) {
  const auto count = static_cast<std::size_t>(length * SoundBank::kRate);
  if (out.size() < count) out.resize(count, 0.f);
  double filtered = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double white = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    const double t = static_cast<double>(i) / SoundBank::kRate;
    filtered += (white - filtered) * (0.1 + 0.3 * t / length);
    const double envelope = std::pow(std::sin(std::numbers::pi * t / length), 2.0);
    out[i] += static_cast<float>(gain * envelope * filtered);
  }
}

}  // namespace

SoundBank::Kind SoundBank::KindOf(const std::string& clip) {
  std::string lower(clip);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (Has(lower, "music") || Has(lower, "theme") || Has(lower, "loop")) return Kind::Music;
  if (Has(lower, "voice") || Has(lower, "chatter") || Has(lower, "radio")) return Kind::Voice;
  if (Has(lower, "throw") || Has(lower, "toss")) return Kind::Throw;
  if (Has(lower, "head")) return Kind::HeadShot;
  if (Has(lower, "step")) return Kind::Footstep;
  if (Has(lower, "bounce")) return Kind::Bounce;
  if (Has(lower, "hurt")) return Kind::Hurt;
  if (Has(lower, "kill")) return Kind::Kill;
  if (Has(lower, "hitmarker") || Has(lower, "hit marker")) return Kind::Hit;
  if (Has(lower, "explo") || Has(lower, "grenade") || Has(lower, "blast") || Has(lower, "bomb"))
    return Kind::Explosion;
  if (Has(lower, "shot") || Has(lower, "gun") || Has(lower, "fire") || Has(lower, "rifle") ||
      Has(lower, "pistol"))
    return Kind::Shot;
  if (Has(lower, "click") || Has(lower, "button") || Has(lower, "tap")) return Kind::Click;
  if (Has(lower, "start") || Has(lower, "go") || Has(lower, "begin")) return Kind::Start;
  return Kind::Blip;
}

std::shared_ptr<const Samples> SoundBank::Get(const std::string& clip) {
  auto it = clips_.find(clip);
  if (it != clips_.end()) return it->second;
  auto made = std::make_shared<const Samples>(Make(clip));
  clips_.emplace(clip, made);
  return made;
}

Samples SoundBank::Make(const std::string& clip) {
  Samples out;
  const std::uint32_t hash = Fnv(clip);
  switch (KindOf(clip)) {
    case Kind::Music: {
      // Four bars of a minor arpeggio over a bass note; loops seamlessly at 4 s.
      static constexpr double kNotes[] = {220.0, 261.63, 329.63, 261.63, 196.0, 246.94, 293.66, 246.94};
      for (int i = 0; i < 16; ++i) AddTone(out, i * 0.25, 0.25, kNotes[i % 8] * 2.0, 0.12, 6.0);
      for (int bar = 0; bar < 4; ++bar) AddTone(out, bar * 1.0, 1.0, bar % 2 ? 98.0 : 110.0, 0.15, 1.5);
      out.resize(std::size_t{4} * kRate, 0.f);
      break;
    }
    case Kind::Voice:
      // A soldier calling out now and then: two syllables, then quiet; loops at 3 s.
      AddSyllable(out, 0.2, 0.16, 150.0 + (hash % 40), 0.5);
      AddSyllable(out, 0.42, 0.24, 125.0 + (hash % 40), 0.5);
      out.resize(std::size_t{3} * kRate, 0.f);
      break;
    case Kind::Throw:
      AddWhoosh(out, 0.32, 0.9, hash);
      break;
    case Kind::Shot:
      AddNoise(out, 0.18, 0.8, 22.0, 0.35, hash);
      AddTone(out, 0.0, 0.08, 140.0, 0.4, 40.0);
      break;
    case Kind::Explosion:
      AddNoise(out, 0.9, 0.9, 4.5, 0.85, hash);
      AddTone(out, 0.0, 0.6, 55.0, 0.5, 6.0);
      break;
    case Kind::HeadShot:
      AddTone(out, 0.0, 0.25, 1318.5, 0.35, 14.0);
      AddTone(out, 0.06, 0.25, 1760.0, 0.3, 14.0);
      break;
    case Kind::Hit:
      AddTone(out, 0.0, 0.06, 1900.0, 0.35, 70.0);
      AddNoise(out, 0.02, 0.25, 200.0, 0.2, hash);
      break;
    case Kind::Kill:
      AddTone(out, 0.0, 0.12, 660.0, 0.3, 18.0);
      AddTone(out, 0.07, 0.2, 990.0, 0.3, 12.0);
      break;
    case Kind::Footstep:
      // A soft scuff; the name's hash varies the pitch so left and right differ.
      AddNoise(out, 0.1, 0.55, 45.0, 0.9, hash);
      AddTone(out, 0.0, 0.08, 70.0 + (hash % 30), 0.35, 45.0);
      break;
    case Kind::Bounce:
      AddTone(out, 0.0, 0.12, 2350.0, 0.22, 35.0);
      AddTone(out, 0.0, 0.12, 3170.0, 0.12, 45.0);
      AddTone(out, 0.13, 0.1, 2350.0, 0.1, 40.0);
      break;
    case Kind::Hurt:
      AddNoise(out, 0.22, 0.6, 16.0, 0.93, hash);
      AddTone(out, 0.0, 0.2, 95.0, 0.45, 14.0);
      break;
    case Kind::Click:
      AddTone(out, 0.0, 0.04, 2000.0, 0.3, 90.0);
      break;
    case Kind::Start:
      AddTone(out, 0.0, 0.15, 523.25, 0.3, 8.0);
      AddTone(out, 0.15, 0.15, 659.25, 0.3, 8.0);
      AddTone(out, 0.30, 0.35, 783.99, 0.3, 5.0);
      break;
    case Kind::Blip:
      AddTone(out, 0.0, 0.12, 400.0 + (hash % 800), 0.3, 25.0);
      break;
  }
  for (float& s : out) s = std::clamp(s, -1.f, 1.f);
  return out;
}

}  // namespace centurion::desktop
