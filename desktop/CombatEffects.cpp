/*
 * Turns shots and grenade throws into short-lived records and, each frame, into plain and glowing
 * boxes appended to a caller's list. Shot and Grenade store what happened with its start time;
 * Step moves due grenades on to explosions, runs their callbacks and drops expired records; Append
 * works out size, place and fade purely from age. All times are seconds on the caller's clock, so
 * Step should run before Append with the same now, or records past their lifetime would still be
 * drawn with negative fades.
 */
#include "desktop/CombatEffects.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace centurion::desktop {
namespace {

// Step removes records by the tracer, mark and scorch times. The spark time must stay below the
// mark time, and the fireball, ring and smoke times below the scorch time, or those phases would
// be cut off with their record.
constexpr double kTracerSeconds = 0.1;
constexpr double kSparkSeconds = 0.2;
constexpr double kMarkSeconds = 8.0;
constexpr double kRollSeconds = 0.45;
constexpr double kFireballSeconds = 0.55;
constexpr double kRingSeconds = 0.45;
constexpr double kSmokeSeconds = 2.2;
constexpr double kScorchSeconds = 12.0;

// Axes whose z runs along dir.
glm::mat3 AlongAxes(glm::vec3 dir) {
  // dir must not be zero, since normalizing it would give NaN axes; Shot keeps no tracer of 0.5 or
  // shorter.
  const glm::vec3 z = glm::normalize(dir);
  // A nearly vertical direction is almost parallel to the y axis, where the cross product shrinks
  // towards zero, so the x axis helps instead.
  const glm::vec3 helper = std::fabs(z.y) > 0.9f ? glm::vec3(1.f, 0.f, 0.f) : glm::vec3(0.f, 1.f, 0.f);
  const glm::vec3 x = glm::normalize(glm::cross(helper, z));
  return {x, glm::cross(z, x), z};
}

Box Glow(glm::vec3 at, glm::vec3 half, glm::vec3 color, float alpha) {
  return {at, half, glm::mat3(1.f), glm::vec4(color, alpha), Surface::Glow};
}

// A box turned about the vertical and then a tilted axis, for puffs that do not
// line up like crates.
glm::mat3 Tumble(float yaw, float tilt) {
  return Box::Yaw(yaw) *
         glm::mat3(glm::rotate(glm::mat4(1.f), tilt, glm::normalize(glm::vec3(1.f, 0.f, 1.f))));
}

// Fixed scatter for the pieces of a blast: a direction and a size factor each.
struct Scatter {
  float yaw, rise, size;
};
// The fireball uses all the entries, the smoke only the first five.
constexpr Scatter kPuffs[7] = {{0.f, 0.5f, 1.f},    {1.3f, 0.2f, 0.8f}, {2.5f, 0.7f, 0.75f},
                               {3.6f, 0.3f, 0.85f}, {4.7f, 0.6f, 0.7f}, {5.6f, 0.1f, 0.8f},
                               {0.7f, 1.f, 0.65f}};

// The fireball of puffs, sparks flying out, a ring racing to the blast's reach,
// rising smoke and a ragged scorch mark.
void AppendExplosion(const glm::vec3& at, float radius, double age, std::vector<Box>& out) {
  // The scorch ignores the blast's height and lies just above y = 0; its three slabs are 0.001
  // apart so their faces do not coincide and flicker.
  const glm::vec3 ground{at.x, 0.015f, at.z};
  for (int i = 0; i < 3; ++i)
    out.push_back({ground + glm::vec3(0.f, 0.001f * static_cast<float>(i), 0.f),
                   {1.1f - 0.2f * static_cast<float>(i), 0.01f, 1.1f - 0.2f * static_cast<float>(i)},
                   Box::Yaw(0.52f * static_cast<float>(i)),
                   glm::vec4(0.05f, 0.045f, 0.04f, 0.45f),
                   Surface::Plain});
  if (age < kFireballSeconds) {
    const float s = static_cast<float>(age / kFireballSeconds);
    // The square root makes the burst fast at first: a quarter of the way through its time it has
    // already grown by half.
    const float grow = std::sqrt(s);
    for (const Scatter& p : kPuffs) {
      const glm::vec3 offset{std::cos(p.yaw) * 0.9f * grow, 0.4f + (0.6f + 1.4f * p.rise) * grow,
                             std::sin(p.yaw) * 0.9f * grow};
      const float size = (0.35f + 0.75f * grow) * p.size;
      const glm::vec3 color = glm::mix(glm::vec3(1.f, 0.85f, 0.45f), glm::vec3(0.85f, 0.3f, 0.08f), s);
      out.push_back({at + offset, glm::vec3(size), Tumble(p.yaw * 2.f + s, 0.6f + p.rise),
                     glm::vec4(color, 0.8f * (1.f - s)), Surface::Glow});
    }
    out.push_back(Glow(at + glm::vec3(0.f, 0.6f, 0.f), glm::vec3(0.5f * (1.f - s) + 0.2f), {1.f, 0.97f, 0.8f},
                       1.f - s));
    // Sparks on short arcs.
    const float t = static_cast<float>(age);
    for (int i = 0; i < 12; ++i) {
      const float a = static_cast<float>(i) * 2.4f;
      const float speed = 6.f + 3.f * static_cast<float>(i % 3);
      const glm::vec3 p{std::cos(a) * speed * t, 0.3f + (4.f + static_cast<float>(i % 4)) * t - 4.9f * t * t,
                        std::sin(a) * speed * t};
      if (p.y < 0.f) continue;
      out.push_back(Glow(at + p, glm::vec3(0.05f), {1.f, 0.8f, 0.35f}, 1.f - s));
    }
  }
  if (age < kRingSeconds) {
    const float s = static_cast<float>(age / kRingSeconds);
    // Eases out to the full radius: at half the ring's time it has covered 1 - 0.25 = 75% of it.
    const float r = radius * (1.f - (1.f - s) * (1.f - s));
    constexpr int kPieces = 20;
    for (int i = 0; i < kPieces; ++i) {
      const float a = static_cast<float>(i) / kPieces * 2.f * std::numbers::pi_v<float>;
      const glm::vec3 p = ground + glm::vec3(std::cos(a) * r, 0.2f, std::sin(a) * r);
      // The yaw turns each piece's thin z side outwards and its long x side along the ring; the
      // length grows with r to help close the widening gaps.
      out.push_back({p,
                     {0.5f + r * 0.08f, 0.14f, 0.1f},
                     Box::Yaw(std::numbers::pi_v<float> * 0.5f - a),
                     glm::vec4(1.f, 0.78f, 0.4f, 0.6f * (1.f - s)),
                     Surface::Glow});
    }
  }
  if (age < kSmokeSeconds) {
    const float s = static_cast<float>(age / kSmokeSeconds);
    for (int i = 0; i < 5; ++i) {
      const Scatter& p = kPuffs[i];
      const glm::vec3 drift{std::cos(p.yaw) * (0.3f + 0.8f * s), 0.8f + (1.2f + p.rise) * 2.f * s,
                            std::sin(p.yaw) * (0.3f + 0.8f * s)};
      // The smoke fades in over the first sixth of its life, about 0.37 s, while the fireball is
      // fading, then thins out to nothing.
      out.push_back({at + drift, glm::vec3((0.4f + 0.7f * s) * p.size), Tumble(p.yaw + s, 0.4f + p.rise + s),
                     glm::vec4(0.22f, 0.21f, 0.2f, 0.5f * (1.f - s) * std::min(1.f, s * 6.f)),
                     Surface::Plain});
    }
  }
}

}  // namespace

// Grenades still in flight are dropped without their onBlast being called. The far-past blast time
// makes the last blast look long over.
void CombatEffects::Clear() {
  tracers_.clear();
  marks_.clear();
  grenades_.clear();
  explosions_.clear();
  lastBlastAt_ = -1e9;
}

void CombatEffects::Shot(glm::vec3 muzzle, glm::vec3 impact, bool onEnemy, bool tracer, double now) {
  // Very short tracers are skipped, but the impact mark is kept either way.
  if (tracer && glm::distance(muzzle, impact) > 0.5f) tracers_.push_back({muzzle, impact, now});
  marks_.push_back({impact, onEnemy, now});
  // New marks go to the back, so the first is the oldest.
  if (marks_.size() > kMaxMarks) marks_.erase(marks_.begin());
}

void CombatEffects::Grenade(glm::vec3 from, glm::vec3 to, float blastRadius, Blast onBlast, double now) {
  const float distance = glm::distance(from, to);
  glm::vec3 roll = to - from;
  roll.y = 0.f;
  // The grenade rolls 0.8 further along its horizontal heading; a purely vertical throw has none,
  // so it rests where it lands.
  const glm::vec3 rest = to + (glm::length(roll) > 1e-3f ? glm::normalize(roll) * 0.8f : glm::vec3(0.f));
  // The fixed 0.3 s keeps the flight time above zero, which FlightPoint divides by. A throw over
  // 10 lands after 0.3 + 0.5 = 0.8 s and blows at 1.25 s.
  Flight f{from, to, rest, blastRadius, now, now + 0.3 + distance / 20.0, 0.0, false, std::move(onBlast)};
  f.blowsAt = f.landsAt + kRollSeconds;
  grenades_.push_back(std::move(f));
}

glm::vec3 CombatEffects::FlightPoint(const Flight& f, double now) {
  if (now >= f.landsAt) {
    const float s = static_cast<float>(std::clamp((now - f.landsAt) / kRollSeconds, 0.0, 1.0));
    // The roll slows to a stop at rest. The 0.08 lift equals the one the flight ends with, so the
    // grenade does not jump on landing.
    return glm::mix(f.to, f.rest, 1.f - (1.f - s) * (1.f - s)) + glm::vec3(0.f, 0.08f, 0.f);
  }
  const float s = static_cast<float>(std::clamp((now - f.thrownAt) / (f.landsAt - f.thrownAt), 0.0, 1.0));
  const float apex = 1.2f + glm::distance(f.from, f.to) * 0.12f;
  // The parabola 4s(1 - s) is 1 at mid-flight, so apex is the height above the straight line
  // there: 2.4 for a throw over 10.
  return glm::mix(f.from, f.to, s) + glm::vec3(0.f, 4.f * apex * s * (1.f - s) + 0.08f * s, 0.f);
}

void CombatEffects::Step(double now, const Sound& sound) {
  // Due grenades are moved out first and their callbacks run after the loop, so a callback that
  // throws another grenade cannot invalidate the iterator.
  std::vector<Flight> blowing;
  for (auto it = grenades_.begin(); it != grenades_.end();) {
    // Checked before the blast, so a long step that passes both times still sounds the bounce
    // once.
    if (!it->bounced && now >= it->landsAt) {
      it->bounced = true;
      if (sound) sound("GrenadeBounce", 0.8f, it->to);
    }
    if (now >= it->blowsAt) {
      blowing.push_back(std::move(*it));
      it = grenades_.erase(it);
    } else {
      ++it;
    }
  }
  for (Flight& f : blowing) {
    // The explosion starts at now rather than blowsAt, so a late step still shows it from its
    // beginning.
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
    // The box is centred midway, and its z half size is half the distance, so it spans exactly
    // from one end to the other.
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
          Glow(m.at, glm::vec3(m.enemy ? 0.14f + 0.18f * s : 0.05f + 0.06f * s), c, 0.9f * (1.f - s)));
    }
    // Hits on an enemy leave no lasting dot: after the spark their mark draws nothing, yet it
    // counts towards kMaxMarks until it expires.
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
  for (const Explosion& e : explosions_) AppendExplosion(e.at, e.radius, now - e.time, out);
}

}  // namespace centurion::desktop
