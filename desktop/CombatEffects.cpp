#include "desktop/CombatEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace centurion::desktop {
namespace {

constexpr double kTracerSeconds = 0.06;
constexpr double kSparkSeconds = 0.12;
constexpr double kMarkSeconds = 8.0;
constexpr double kRollSeconds = 0.45;
constexpr double kFireballSeconds = 0.55;
constexpr double kRingSeconds = 0.45;
constexpr double kSmokeSeconds = 2.2;
constexpr double kScorchSeconds = 12.0;

// Axes whose z runs along dir.
glm::mat3 AlongAxes(glm::vec3 dir) {
  const glm::vec3 z = glm::normalize(dir);
  const glm::vec3 helper = std::fabs(z.y) > 0.9f ? glm::vec3(1.f, 0.f, 0.f) : glm::vec3(0.f, 1.f, 0.f);
  const glm::vec3 x = glm::normalize(glm::cross(helper, z));
  return {x, glm::cross(z, x), z};
}

Box Glow(glm::vec3 at, glm::vec3 half, glm::vec3 color, float alpha) {
  return {at, half, glm::mat3(1.f), glm::vec4(color, alpha), Surface::Glow};
}

}  // namespace

void CombatEffects::Clear() {
  tracers_.clear();
  marks_.clear();
  grenades_.clear();
  explosions_.clear();
  lastBlastAt_ = -1e9;
}

void CombatEffects::Shot(glm::vec3 muzzle, glm::vec3 impact, bool onEnemy, bool tracer, double now) {
  if (tracer && glm::distance(muzzle, impact) > 0.5f) tracers_.push_back({muzzle, impact, now});
  marks_.push_back({impact, onEnemy, now});
  if (marks_.size() > kMaxMarks) marks_.erase(marks_.begin());
}

void CombatEffects::Grenade(glm::vec3 from, glm::vec3 to, float blastRadius, Blast onBlast, double now) {
  const float distance = glm::distance(from, to);
  glm::vec3 roll = to - from;
  roll.y = 0.f;
  const glm::vec3 rest = to + (glm::length(roll) > 1e-3f ? glm::normalize(roll) * 0.8f : glm::vec3(0.f));
  Flight f{from, to, rest, blastRadius, now, now + 0.3 + distance / 20.0, 0.0, false, std::move(onBlast)};
  f.blowsAt = f.landsAt + kRollSeconds;
  grenades_.push_back(std::move(f));
}

glm::vec3 CombatEffects::FlightPoint(const Flight& f, double now) {
  if (now >= f.landsAt) {
    const float s = static_cast<float>(std::clamp((now - f.landsAt) / kRollSeconds, 0.0, 1.0));
    return glm::mix(f.to, f.rest, 1.f - (1.f - s) * (1.f - s)) + glm::vec3(0.f, 0.08f, 0.f);
  }
  const float s = static_cast<float>(std::clamp((now - f.thrownAt) / (f.landsAt - f.thrownAt), 0.0, 1.0));
  const float apex = 1.2f + glm::distance(f.from, f.to) * 0.12f;
  return glm::mix(f.from, f.to, s) + glm::vec3(0.f, 4.f * apex * s * (1.f - s) + 0.08f * s, 0.f);
}

void CombatEffects::Step(double now, const Sound& sound) {
  std::vector<Flight> blowing;
  for (auto it = grenades_.begin(); it != grenades_.end();) {
    if (!it->bounced && now >= it->landsAt) {
      it->bounced = true;
      if (sound) sound("GrenadeBounce", 0.8f);
    }
    if (now >= it->blowsAt) {
      blowing.push_back(std::move(*it));
      it = grenades_.erase(it);
    } else {
      ++it;
    }
  }
  for (Flight& f : blowing) {
    explosions_.push_back({f.rest, f.radius, now});
    lastBlastAt_ = now;
    lastBlastPoint_ = f.rest;
    if (f.onBlast) f.onBlast(f.rest);
  }
  std::erase_if(tracers_, [&](const Tracer& t) { return now - t.at > kTracerSeconds; });
  std::erase_if(marks_, [&](const Mark& m) { return now - m.time > kMarkSeconds; });
  std::erase_if(explosions_, [&](const Explosion& e) { return now - e.time > kScorchSeconds; });
}

void CombatEffects::Append(std::vector<Box>& out, double now) const {
  for (const Tracer& t : tracers_) {
    const float fade = 1.f - static_cast<float>((now - t.at) / kTracerSeconds);
    const glm::vec3 d = t.to - t.from;
    out.push_back({(t.from + t.to) * 0.5f,
                   {0.012f, 0.012f, glm::length(d) * 0.5f},
                   AlongAxes(d),
                   glm::vec4(1.f, 0.88f, 0.55f, 0.85f * fade),
                   Surface::Glow});
  }
  for (const Mark& m : marks_) {
    const double age = now - m.time;
    if (age < kSparkSeconds) {
      const float s = static_cast<float>(age / kSparkSeconds);
      const glm::vec3 c = m.enemy ? glm::vec3(0.75f, 0.06f, 0.04f) : glm::vec3(1.f, 0.85f, 0.45f);
      out.push_back(
          Glow(m.at, glm::vec3(m.enemy ? 0.1f + 0.12f * s : 0.05f + 0.06f * s), c, 0.9f * (1.f - s)));
    }
    if (!m.enemy)
      out.push_back(
          {m.at, glm::vec3(0.045f), glm::mat3(1.f), glm::vec4(0.06f, 0.06f, 0.06f, 1.f), Surface::Plain});
  }
  for (const Flight& f : grenades_) {
    const glm::vec3 p = FlightPoint(f, now);
    const float spin = static_cast<float>((now - f.thrownAt) * 9.0);
    out.push_back(
        {p, {0.07f, 0.09f, 0.07f}, Box::Yaw(spin), glm::vec4(0.22f, 0.28f, 0.16f, 1.f), Surface::Plain});
  }
  for (const Explosion& e : explosions_) {
    const double age = now - e.time;
    const glm::vec3 ground{e.at.x, 0.015f, e.at.z};
    out.push_back(
        {ground, {1.4f, 0.01f, 1.4f}, glm::mat3(1.f), glm::vec4(0.05f, 0.045f, 0.04f, 0.8f), Surface::Plain});
    if (age < kFireballSeconds) {
      const float s = static_cast<float>(age / kFireballSeconds);
      const float size = 0.6f + 1.8f * std::sqrt(s);
      out.push_back(Glow(e.at + glm::vec3(0.f, size * 0.8f, 0.f), glm::vec3(size), {1.f, 0.55f, 0.12f},
                         0.85f * (1.f - s)));
      out.push_back(Glow(e.at + glm::vec3(0.f, size * 0.6f, 0.f), glm::vec3(size * 0.55f), {1.f, 0.92f, 0.6f},
                         1.f - s));
    }
    if (age < kRingSeconds) {
      const float s = static_cast<float>(age / kRingSeconds);
      const float r = e.radius * (1.f - (1.f - s) * (1.f - s));
      constexpr int kPieces = 20;
      for (int i = 0; i < kPieces; ++i) {
        const float a = static_cast<float>(i) / kPieces * 2.f * std::numbers::pi_v<float>;
        const glm::vec3 at = ground + glm::vec3(std::cos(a) * r, 0.25f, std::sin(a) * r);
        out.push_back({at,
                       {0.5f + r * 0.08f, 0.18f, 0.12f},
                       Box::Yaw(std::numbers::pi_v<float> * 0.5f - a),
                       glm::vec4(1.f, 0.78f, 0.4f, 0.7f * (1.f - s)),
                       Surface::Glow});
      }
    }
    if (age < kSmokeSeconds) {
      const float s = static_cast<float>(age / kSmokeSeconds);
      for (int i = 0; i < 3; ++i) {
        const glm::vec3 drift{0.4f * static_cast<float>(i - 1), 1.f + 2.5f * s + 0.4f * static_cast<float>(i),
                              0.2f * static_cast<float>(i)};
        out.push_back({e.at + drift, glm::vec3(0.6f + 1.1f * s), Box::Yaw(static_cast<float>(i) + s),
                       glm::vec4(0.2f, 0.19f, 0.18f, 0.45f * (1.f - s)), Surface::Plain});
      }
    }
  }
}

}  // namespace centurion::desktop
