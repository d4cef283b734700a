#include "desktop/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <vector>

#include "runtime/DataFile.h"

namespace centurion::desktop {
namespace {

std::uint32_t Fnv(const std::string& text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

// The samples [first, first + count) of a part from start, length seconds long; out
// grows to hold them.
struct Span {
  std::size_t first, count;
};
Span Claim(Samples& out, double start, double length) {
  const Span span{static_cast<std::size_t>(start * SoundBank::kRate),
                  static_cast<std::size_t>(length * SoundBank::kRate)};
  if (out.size() < span.first + span.count) out.resize(span.first + span.count, 0.f);
  return span;
}

double SecondsAt(std::size_t i) { return static_cast<double>(i) / SoundBank::kRate; }

// The next white noise sample from -1 to 1 (a linear congruential generator).
double WhiteNoise(std::uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
}

// A tone with an attack and an exponential decay.
void AddTone(Samples& out, double start, double length, double freq, double gain, double decay) {
  const Span span = Claim(out, start, length);
  for (std::size_t i = 0; i < span.count; ++i) {
    const double t = SecondsAt(i);
    const double envelope = std::min(1.0, t / 0.005) * std::exp(-t * decay);
    out[span.first + i] += static_cast<float>(gain * envelope * std::sin(2.0 * std::numbers::pi * freq * t));
  }
}

// A noise burst, low-passed by a one-pole filter (lower cutoff, duller thump).
void AddNoise(Samples& out, double length, double gain, double decay, double smoothing, std::uint32_t seed) {
  const Span span = Claim(out, 0.0, length);
  double filtered = 0.0;
  for (std::size_t i = 0; i < span.count; ++i) {
    filtered += (WhiteNoise(seed) - filtered) * (1.0 - smoothing);
    out[i] += static_cast<float>(gain * filtered * std::exp(-SecondsAt(i) * decay));
  }
}

// A muffled syllable: a buzzing voice pitch through a soft filter, rising and falling.
void AddSyllable(Samples& out, double start, double length, double pitch, double gain) {
  const Span span = Claim(out, start, length);
  double phase = 0.0, filtered = 0.0;
  for (std::size_t i = 0; i < span.count; ++i) {
    const double t = SecondsAt(i);
    phase += pitch * (1.0 + 0.08 * std::sin(2.0 * std::numbers::pi * 5.0 * t)) / SoundBank::kRate;
    const double buzz = 2.0 * (phase - std::floor(phase)) - 1.0;
    filtered += (buzz - filtered) * 0.08;
    const double envelope = std::sin(std::numbers::pi * t / length);
    out[span.first + i] += static_cast<float>(gain * envelope * filtered);
  }
}

// Air moving past: noise that swells and dies away.
void AddWhoosh(Samples& out, double length, double gain, std::uint32_t seed) {
  const Span span = Claim(out, 0.0, length);
  double filtered = 0.0;
  for (std::size_t i = 0; i < span.count; ++i) {
    const double t = SecondsAt(i);
    filtered += (WhiteNoise(seed) - filtered) * (0.1 + 0.3 * t / length);
    const double envelope = std::pow(std::sin(std::numbers::pi * t / length), 2.0);
    out[i] += static_cast<float>(gain * envelope * filtered);
  }
}

// One layer of a short effect: a tone (at pitch Hz, raised by up to `spread` Hz by the
// clip name's hash) or a noise burst from the start (pitch is then its smoothing).
struct Layer {
  enum Shape { Tone, Noise } shape;
  double start, length, pitch, gain, decay;
  std::uint32_t spread = 0;
};

// The effects that are only layers of tones and noise, by kind.
const std::vector<Layer>* LayersOf(SoundShape kind) {
  using K = SoundShape;
  using L = Layer;
  static const std::map<K, std::vector<Layer>> kLayers{
      {K::Shot, {{L::Noise, 0.0, 0.18, 0.35, 0.8, 22.0}, {L::Tone, 0.0, 0.08, 140.0, 0.4, 40.0}}},
      {K::Explosion, {{L::Noise, 0.0, 0.9, 0.85, 0.9, 4.5}, {L::Tone, 0.0, 0.6, 55.0, 0.5, 6.0}}},
      {K::HeadShot, {{L::Tone, 0.0, 0.25, 1318.5, 0.35, 14.0}, {L::Tone, 0.06, 0.25, 1760.0, 0.3, 14.0}}},
      {K::Hit, {{L::Tone, 0.0, 0.06, 1900.0, 0.35, 70.0}, {L::Noise, 0.0, 0.02, 0.2, 0.25, 200.0}}},
      {K::Kill, {{L::Tone, 0.0, 0.12, 660.0, 0.3, 18.0}, {L::Tone, 0.07, 0.2, 990.0, 0.3, 12.0}}},
      // A soft scuff; the name's hash varies the pitch so left and right differ.
      {K::Footstep, {{L::Noise, 0.0, 0.1, 0.9, 0.55, 45.0}, {L::Tone, 0.0, 0.08, 70.0, 0.35, 45.0, 30}}},
      {K::Bounce,
       {{L::Tone, 0.0, 0.12, 2350.0, 0.22, 35.0},
        {L::Tone, 0.0, 0.12, 3170.0, 0.12, 45.0},
        {L::Tone, 0.13, 0.1, 2350.0, 0.1, 40.0}}},
      {K::Hurt, {{L::Noise, 0.0, 0.22, 0.93, 0.6, 16.0}, {L::Tone, 0.0, 0.2, 95.0, 0.45, 14.0}}},
      {K::Click, {{L::Tone, 0.0, 0.04, 2000.0, 0.3, 90.0}}},
      {K::Start,
       {{L::Tone, 0.0, 0.15, 523.25, 0.3, 8.0},
        {L::Tone, 0.15, 0.15, 659.25, 0.3, 8.0},
        {L::Tone, 0.30, 0.35, 783.99, 0.3, 5.0}}},
      // A bullet striking wood or stone: a dull knock with a short crack.
      {K::Impact, {{L::Noise, 0.0, 0.12, 0.7, 0.6, 38.0}, {L::Tone, 0.0, 0.06, 180.0, 0.35, 55.0, 40}}},
      {K::Blip, {{L::Tone, 0.0, 0.12, 400.0, 0.3, 25.0, 800}}},
  };
  const auto it = kLayers.find(kind);
  return it == kLayers.end() ? nullptr : &it->second;
}

// The names data/sounds.json uses, one per kind and shape.
std::optional<ClipKind> KindNamed(std::string_view name) {
  static const std::map<std::string_view, ClipKind> kKinds{
      {"music", ClipKind::Music}, {"effect", ClipKind::Effect}, {"voice", ClipKind::Voice}};
  const auto it = kKinds.find(name);
  return it == kKinds.end() ? std::nullopt : std::optional(it->second);
}

std::optional<SoundShape> ShapeNamed(std::string_view name) {
  using S = SoundShape;
  static const std::map<std::string_view, SoundShape> kShapes{
      {"music", S::Music},         {"voice", S::Voice},       {"throw", S::Throw}, {"shot", S::Shot},
      {"explosion", S::Explosion}, {"headShot", S::HeadShot}, {"hit", S::Hit},     {"kill", S::Kill},
      {"footstep", S::Footstep},   {"bounce", S::Bounce},     {"hurt", S::Hurt},   {"click", S::Click},
      {"start", S::Start},         {"impact", S::Impact},     {"blip", S::Blip}};
  const auto it = kShapes.find(name);
  return it == kShapes.end() ? std::nullopt : std::optional(it->second);
}

}  // namespace

SoundBank::SoundBank(std::string_view tableJson, Log warn) : warn_(std::move(warn)) {
  const nlohmann::json doc = nlohmann::json::parse(tableJson, nullptr, false);
  const auto say = [this](const std::string& text) {
    if (warn_) warn_("sounds.json: " + text);
  };
  if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object()) {
    say("not an object with \"clips\"; every clip plays as an effect blip");
    return;
  }
  for (const auto& [name, entry] : doc["clips"].items()) {
    const std::optional<ClipKind> kind =
        entry.is_object() ? KindNamed(entry.value("kind", std::string())) : std::nullopt;
    const std::optional<SoundShape> shape =
        entry.is_object() ? ShapeNamed(entry.value("sound", std::string())) : std::nullopt;
    if (!kind || !shape) {
      say("the clip \"" + name + "\" needs a kind (music, effect or voice) and a known sound");
      continue;
    }
    table_.emplace(name, ClipInfo{*kind, *shape});
  }
}

SoundBank SoundBank::FromDataDir(const std::string& dataDir, Log warn) {
  std::string error;
  const std::optional<std::string> text = rt::ReadDataFile(dataDir + "/sounds.json", &error);
  if (!text) {
    if (warn) warn(error + "; every clip plays as an effect blip");
    return SoundBank(std::string_view("{\"clips\":{}}"), std::move(warn));
  }
  return SoundBank(*text, std::move(warn));
}

ClipInfo SoundBank::Info(const std::string& clip) {
  const auto it = table_.find(clip);
  if (it != table_.end()) return it->second;
  if (warn_ && unknownSaid_.insert(clip).second)
    warn_("sounds.json names no clip \"" + clip + "\": it plays as an effect blip");
  return {};
}

std::shared_ptr<const Samples> SoundBank::Get(const std::string& clip) {
  auto it = clips_.find(clip);
  if (it != clips_.end()) return it->second;
  auto made = std::make_shared<const Samples>(Make(Info(clip).shape, clip));
  clips_.emplace(clip, made);
  return made;
}

Samples SoundBank::Make(SoundShape kind, const std::string& clip) {
  Samples out;
  const std::uint32_t hash = Fnv(clip);
  if (const std::vector<Layer>* layers = LayersOf(kind)) {
    for (const Layer& l : *layers) {
      if (l.shape == Layer::Noise)
        AddNoise(out, l.length, l.gain, l.decay, l.pitch, hash);
      else
        AddTone(out, l.start, l.length, l.pitch + (l.spread ? hash % l.spread : 0), l.gain, l.decay);
    }
  } else if (kind == SoundShape::Music) {
    // Four bars of a minor arpeggio over a bass note; loops seamlessly at 4 s.
    static constexpr double kNotes[] = {220.0, 261.63, 329.63, 261.63, 196.0, 246.94, 293.66, 246.94};
    for (int i = 0; i < 16; ++i) AddTone(out, i * 0.25, 0.25, kNotes[i % 8] * 2.0, 0.12, 6.0);
    for (int bar = 0; bar < 4; ++bar) AddTone(out, bar * 1.0, 1.0, bar % 2 ? 98.0 : 110.0, 0.15, 1.5);
    out.resize(std::size_t{4} * kRate, 0.f);
  } else if (kind == SoundShape::Voice) {
    // A soldier calling out now and then: two syllables, then quiet; loops at 3 s.
    AddSyllable(out, 0.2, 0.16, 150.0 + (hash % 40), 0.5);
    AddSyllable(out, 0.42, 0.24, 125.0 + (hash % 40), 0.5);
    out.resize(std::size_t{3} * kRate, 0.f);
  } else if (kind == SoundShape::Throw) {
    AddWhoosh(out, 0.32, 0.9, hash);
  }
  for (float& s : out) s = std::clamp(s, -1.f, 1.f);
  return out;
}

}  // namespace centurion::desktop
