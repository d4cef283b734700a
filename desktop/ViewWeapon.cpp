#include "desktop/ViewWeapon.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace centurion::desktop {
namespace {

// A weapon's shape in its own frame: x right, y up, z ahead, origin where the
// right hand's index finger meets the trigger guard. Metres.
struct Model {
  float back, front;    // receiver (or slide) from back to front
  float height, width;  // of the receiver
  float barrel;         // barrel beyond the receiver
  float barrelRadius;
  bool stock, magazine, pump, twoHandedGrip;
  glm::vec3 hold;   // where the grip sits in the camera's frame
  float pitchKick;  // radians the muzzle climbs at the top of the kick
  float backKick;   // metres the weapon comes back
  glm::vec3 body, trim;
};

Model ModelOf(const std::string& name) {
  const glm::vec3 black{0.16f, 0.17f, 0.18f}, steel{0.3f, 0.31f, 0.33f}, olive{0.33f, 0.37f, 0.25f},
      wood{0.46f, 0.28f, 0.15f}, tan{0.55f, 0.47f, 0.33f};
  if (name == "Pistol")
    return {-0.05f, 0.13f,  0.034f, 0.028f, 0.012f, 0.007f, false, false, false, true, {0.1f, -0.125f, 0.4f},
            0.22f,  0.035f, black,  steel};
  if (name == "Shotgun")
    return {-0.07f, 0.2f,  0.05f, 0.036f, 0.26f, 0.012f, true, false, true, false, {0.16f, -0.16f, 0.34f},
            0.16f,  0.07f, wood,  steel};
  if (name == "Assault Rifle")
    return {-0.08f, 0.2f,  0.06f, 0.034f, 0.22f, 0.009f, true, true, false, false, {0.16f, -0.16f, 0.34f},
            0.07f,  0.05f, olive, black};
  return {-0.08f, 0.18f, 0.055f, 0.034f, 0.16f, 0.009f, true, true, false, false, {0.16f, -0.16f, 0.34f},
          0.09f,  0.05f, tan,    black};
}

// The weapon's frame in the world, with kick, dip and bob.
struct Hold {
  glm::vec3 origin;
  glm::mat3 axes;
};

Hold HoldFor(const ViewWeaponState& s, const Model& m, glm::vec3 eye, glm::vec3 forward) {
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

glm::vec3 MuzzleLocal(const Model& m) { return {0.f, m.height * 0.5f, m.front + m.barrel}; }

void AppendGun(const Hold& h, const Model& m, float slideBack, std::vector<Box>& out) {
  const float length = m.front - m.back, topY = m.height * 0.5f;
  const float barrelY = m.stock ? topY : topY + m.height * 0.1f;
  // Receiver (on the pistol the slide, which runs back as it fires, over its frame).
  out.push_back(Part(h, {0.f, topY, (m.back + m.front) * 0.5f - slideBack},
                     {m.width * 0.5f, m.height * 0.5f, length * 0.5f}, m.body));
  if (m.barrel > 0.f)
    out.push_back(Part(h, {0.f, barrelY, m.front + m.barrel * 0.5f},
                       {m.barrelRadius, m.barrelRadius, m.barrel * 0.5f}, m.trim));
  // Sights: a post at the front, a notch at the back.
  out.push_back(Part(h, {0.f, m.height + 0.006f, m.front - 0.012f}, {0.003f, 0.006f, 0.004f}, m.trim));
  out.push_back(
      Part(h, {0.f, m.height + 0.005f, m.back + 0.015f}, {m.width * 0.45f, 0.005f, 0.006f}, m.trim));
  // Grip, raked back, with the trigger guard in front of it.
  const glm::mat3 rake = glm::mat3(glm::rotate(glm::mat4(1.f), 0.3f, glm::vec3(1, 0, 0)));
  const float gripDepth = m.stock ? 0.035f : 0.04f;
  out.push_back({h.origin + h.axes * glm::vec3(0.f, -0.045f, -0.02f),
                 {m.width * 0.45f, 0.05f, gripDepth * 0.5f},
                 h.axes * rake,
                 glm::vec4(m.stock ? m.trim : m.body * 1.3f, 1.f),
                 Surface::Plain});
  out.push_back(Part(h, {0.f, -0.012f, 0.025f}, {0.004f, 0.012f, 0.02f}, m.trim));
  if (m.stock) {
    out.push_back(Part(h, {0.f, topY - 0.005f, m.back - 0.12f}, {m.width * 0.42f, m.height * 0.45f, 0.12f},
                       m.body * 0.85f));
    // Handguard under the barrel.
    out.push_back(Part(h, {0.f, barrelY - 0.012f, m.front + m.barrel * 0.3f},
                       {m.width * 0.48f, 0.02f, m.barrel * 0.3f}, m.pump ? m.body * 0.75f : m.body * 0.9f));
  }
  if (m.magazine)
    out.push_back(Part(h, {0.f, -0.05f, m.front - 0.1f}, {m.width * 0.36f, 0.06f, 0.022f}, m.trim));
  if (m.pump)  // the tube magazine under the barrel
    out.push_back(Part(h, {0.f, barrelY - 0.03f, m.front + m.barrel * 0.45f},
                       {0.01f, 0.01f, m.barrel * 0.45f}, m.trim));
}

void AppendHands(const Hold& h, const Model& m, std::vector<Box>& out) {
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
  // The left hand under the handguard, its forearm to the lower left.
  const float z = m.front + m.barrel * 0.25f;
  const float y = (m.stock ? m.height * 0.5f : m.height * 0.6f) - 0.035f;
  out.push_back(Part(h, {-0.006f, y, z}, {m.width * 0.5f + 0.01f, 0.022f, 0.045f}, glove * 0.92f));
  out.push_back(
      Limb(h, {-0.015f, y - 0.02f, z - 0.04f}, {-0.16f, y - 0.24f, z - 0.4f}, 0.032f, sleeve * 0.92f));
}

// A star of fire at the muzzle: a hot core, four petals and a tongue ahead.
void AppendFlash(const Hold& h, const Model& m, double sinceShot, std::vector<Box>& out) {
  const glm::vec3 tip = MuzzleLocal(m) + glm::vec3(0.f, 0.f, 0.025f);
  const float grow = 0.7f + 0.6f * static_cast<float>(sinceShot / ViewWeapon::kFlashSeconds);
  const float petal = (m.stock ? 0.05f : 0.035f) * grow;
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
  const Model m = ModelOf(s.name);
  const Hold h = HoldFor(s, m, eye, forward);
  return h.origin + h.axes * MuzzleLocal(m);
}

std::vector<Box> ViewWeapon::Build(const ViewWeaponState& s, glm::vec3 eye, glm::vec3 forward) {
  const Model m = ModelOf(s.name);
  const Hold h = HoldFor(s, m, eye, forward);
  std::vector<Box> out;
  // A pistol's slide runs back and returns within the kick.
  const float slideBack = m.stock ? 0.f : 0.025f * std::max(0.f, 1.f - static_cast<float>(s.sinceShot / 0.1));
  AppendGun(h, m, slideBack, out);
  AppendHands(h, m, out);
  if (s.sinceShot >= 0.0 && s.sinceShot < kFlashSeconds) AppendFlash(h, m, s.sinceShot, out);
  return out;
}

}  // namespace centurion::desktop
