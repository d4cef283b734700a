#include "desktop/ViewWeapon.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "desktop/ItemModels.h"

namespace centurion::desktop {
namespace {

using Hold = ItemFrame;

// The weapon's frame in the world, with kick, dip and bob.
Hold HoldFor(const ViewWeaponState& s, const GunModel& m, glm::vec3 eye, glm::vec3 forward) {
  const glm::vec3 ahead = glm::normalize(forward);
  glm::vec3 right = glm::vec3(ahead.z, 0.f, -ahead.x);
  right = glm::length(right) > 1e-4f ? glm::normalize(right) : glm::vec3(1.f, 0.f, 0.f);
  const glm::vec3 up = glm::cross(ahead, right);
  const float kick = ViewWeapon::Kick(s.sinceShot);
  float dip = 0.f;
  if (s.sinceReload < ViewWeapon::kReloadSeconds) {
    const float t = static_cast<float>(s.sinceReload / ViewWeapon::kReloadSeconds);
    dip = std::sin(t * 3.14159f);
  }
  const float bobX = std::sin(s.bobPhase) * 0.01f * s.bob,
              bobY = std::fabs(std::cos(s.bobPhase)) * 0.01f * s.bob;
  const glm::vec3 local = m.hold + glm::vec3(bobX, bobY - 0.12f * dip, -m.backKick * kick);
  const glm::mat3 camera{right, up, ahead};
  // Kick pitches the muzzle up; the dip turns it down and rolls it inwards.
  const glm::mat3 pitch =
      glm::mat3(glm::rotate(glm::mat4(1.f), -m.pitchKick * kick + 0.6f * dip, glm::vec3(1, 0, 0)));
  const glm::mat3 roll = glm::mat3(glm::rotate(glm::mat4(1.f), 0.45f * dip, glm::vec3(0, 0, 1)));
  // Turned a little inwards so the weapon points at the crosshair and its side shows.
  const glm::mat3 inwards = glm::mat3(glm::rotate(glm::mat4(1.f), -0.1f, glm::vec3(0, 1, 0)));
  return {eye + camera * local, camera * inwards * pitch * roll};
}

Box Part(const Hold& h, glm::vec3 center, glm::vec3 half, glm::vec3 color, Surface surface = Surface::Plain,
         float alpha = 1.f) {
  return {h.origin + h.axes * center, half, h.axes, glm::vec4(color, alpha), surface};
}

// A limb from one point to another (in the weapon's frame), square in section.
Box Limb(const Hold& h, glm::vec3 from, glm::vec3 to, float halfWidth, glm::vec3 color) {
  const glm::vec3 along = glm::normalize(to - from);
  const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0.f, 1.f, 0.f), along));
  const glm::vec3 up = glm::cross(along, side);
  const glm::mat3 axes = h.axes * glm::mat3(side, up, along);
  return {h.origin + h.axes * ((from + to) * 0.5f),
          {halfWidth, halfWidth, glm::distance(from, to) * 0.5f},
          axes,
          glm::vec4(color, 1.f),
          Surface::Plain};
}

void AppendHands(const Hold& h, const GunModel& m, std::vector<Box>& out) {
  const glm::vec3 glove{0.4f, 0.33f, 0.25f}, sleeve{0.27f, 0.3f, 0.21f}, cuff{0.18f, 0.19f, 0.15f};
  // The right hand round the grip, its forearm running back to the lower right corner.
  out.push_back(Part(h, {0.004f, -0.045f, -0.022f}, {m.width * 0.5f + 0.012f, 0.038f, 0.03f}, glove));
  out.push_back(Limb(h, {0.01f, -0.075f, -0.045f}, {0.02f, -0.095f, -0.085f}, 0.03f, cuff));
  out.push_back(Limb(h, {0.02f, -0.09f, -0.075f}, {0.16f, -0.26f, -0.42f}, 0.036f, sleeve));
  if (m.twoHandedGrip) {
    // The left hand cups the right one from below and the left.
    out.push_back(Part(h, {-0.026f, -0.055f, -0.01f}, {0.022f, 0.036f, 0.034f}, glove * 0.92f));
    out.push_back(Limb(h, {-0.035f, -0.08f, -0.04f}, {-0.22f, -0.25f, -0.4f}, 0.034f, sleeve * 0.92f));
    return;
  }
  // The left hand under the handguard (a tube's front grip), its forearm to the lower left.
  const float z = m.tube ? 0.2f : m.front + m.barrel * 0.25f;
  const float y = m.tube ? -0.02f : (m.stock > 0.f ? m.height * 0.5f : m.height * 0.6f) - 0.035f;
  out.push_back(Part(h, {-0.006f, y, z}, {m.width * 0.5f + 0.01f, 0.022f, 0.045f}, glove * 0.92f));
  out.push_back(
      Limb(h, {-0.015f, y - 0.02f, z - 0.04f}, {-0.16f, y - 0.24f, z - 0.4f}, 0.032f, sleeve * 0.92f));
}

// A star of fire at the muzzle: a hot core, four petals and a tongue ahead.
void AppendFlash(const Hold& h, const GunModel& m, double sinceShot, std::vector<Box>& out) {
  const glm::vec3 tip = MuzzleOf(m) + glm::vec3(0.f, 0.f, 0.025f);
  const float grow = 0.7f + 0.6f * static_cast<float>(sinceShot / ViewWeapon::kFlashSeconds);
  const float petal = (m.tube ? 0.09f : m.stock > 0.f ? 0.05f : 0.035f) * grow;
  const glm::vec3 orange{1.f, 0.62f, 0.2f}, yellow{1.f, 0.9f, 0.55f};
  out.push_back(Part(h, tip, {petal, 0.008f, 0.01f}, orange, Surface::Glow, 0.75f));
  out.push_back(Part(h, tip, {0.008f, petal, 0.01f}, orange, Surface::Glow, 0.75f));
  out.push_back(
      Part(h, tip + glm::vec3(0.f, 0.f, petal * 0.8f), {0.012f, 0.012f, petal}, orange, Surface::Glow, 0.6f));
  out.push_back(Part(h, tip, {0.016f, 0.016f, 0.02f}, yellow, Surface::Glow, 0.95f));
}

}  // namespace

float ViewWeapon::Kick(double sinceShot) {
  if (sinceShot < 0.0) return 0.f;
  if (sinceShot < kKickSeconds) return static_cast<float>(sinceShot / kKickSeconds);
  return static_cast<float>(std::max(0.0, 1.0 - (sinceShot - kKickSeconds) / 0.18));
}

glm::vec3 ViewWeapon::Muzzle(const ViewWeaponState& s, glm::vec3 eye, glm::vec3 forward) {
  const GunModel& m = GunModelOf(s.name);
  const Hold h = HoldFor(s, m, eye, forward);
  return h.origin + h.axes * MuzzleOf(m);
}

std::vector<Box> ViewWeapon::Build(const ViewWeaponState& s, glm::vec3 eye, glm::vec3 forward) {
  const GunModel& m = GunModelOf(s.name);
  const Hold h = HoldFor(s, m, eye, forward);
  std::vector<Box> out;
  // A pistol's slide runs back and returns within the kick.
  const float slideBack =
      m.stock > 0.f || m.tube ? 0.f : 0.025f * std::max(0.f, 1.f - static_cast<float>(s.sinceShot / 0.1));
  AppendGun(h, m, slideBack, out);
  AppendHands(h, m, out);
  if (s.sinceShot >= 0.0 && s.sinceShot < kFlashSeconds) AppendFlash(h, m, s.sinceShot, out);
  return out;
}

Rect ViewWeapon::GunOnScreen(const ViewWeaponState& s, glm::vec3 eye, glm::vec3 forward,
                             const glm::mat4& viewProjection, float w, float h) {
  const GunModel& m = GunModelOf(s.name);
  std::vector<Box> gun;
  AppendGun(HoldFor(s, m, eye, forward), m, 0.f, gun);
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const Box& b : gun)
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 sign{corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f};
      const glm::vec4 clip = viewProjection * glm::vec4(b.center + b.axes * (sign * b.halfSize), 1.f);
      if (clip.w <= 0.05f) continue;  // at the eye: off the screen whatever its place
      const glm::vec2 p{(clip.x / clip.w * 0.5f + 0.5f) * w, (0.5f - clip.y / clip.w * 0.5f) * h};
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  if (hi.x < lo.x) return {};
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace centurion::desktop
