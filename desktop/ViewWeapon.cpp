#include "desktop/ViewWeapon.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace centurion::desktop {
namespace {

struct Model {
  float length;  // receiver and barrel, metres
  float barrel;  // barrel part of it
  float height;
  bool stock;
  bool magazine;
  bool pump;
  glm::vec3 body;  // main colour
};

Model ModelOf(const std::string& name) {
  const glm::vec3 black{0.2f, 0.21f, 0.22f}, olive{0.36f, 0.4f, 0.28f}, wood{0.5f, 0.32f, 0.18f};
  if (name == "Pistol") return {0.2f, 0.05f, 0.06f, false, false, false, black};
  if (name == "Shotgun") return {0.62f, 0.3f, 0.065f, true, false, true, wood};
  if (name == "Rifle") return {0.58f, 0.22f, 0.07f, true, true, false, olive};
  return {0.5f, 0.18f, 0.07f, true, true, false, black};
}

// The weapon's frame: origin at the grip, axes right, up, ahead, with kick, dip and bob.
struct Hold {
  glm::vec3 origin;
  glm::mat3 axes;
};

Hold HoldFor(const ViewWeaponState& s, glm::vec3 eye, glm::vec3 forward) {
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
  const float bobX = std::sin(s.bobPhase) * 0.012f * s.bob,
              bobY = std::fabs(std::cos(s.bobPhase)) * 0.012f * s.bob;
  const glm::vec3 local{0.2f + bobX, -0.19f - 0.14f * dip + bobY, 0.5f - 0.05f * kick};
  const glm::mat3 camera{right, up, ahead};
  // Kick pitches the muzzle up; the dip turns it down and inwards.
  const glm::mat3 pitch =
      glm::mat3(glm::rotate(glm::mat4(1.f), -0.12f * kick + 0.7f * dip, glm::vec3(1, 0, 0)));
  const glm::mat3 roll = glm::mat3(glm::rotate(glm::mat4(1.f), 0.5f * dip, glm::vec3(0, 0, 1)));
  // Turned a little inwards so the side of the weapon shows.
  const glm::mat3 inwards = glm::mat3(glm::rotate(glm::mat4(1.f), -0.3f, glm::vec3(0, 1, 0)));
  return {eye + camera * local, camera * inwards * pitch * roll};
}

Box Part(const Hold& h, glm::vec3 center, glm::vec3 half, glm::vec3 color, Surface surface = Surface::Plain,
         float alpha = 1.f) {
  return {h.origin + h.axes * center, half, h.axes, glm::vec4(color, alpha), surface};
}

}  // namespace

float ViewWeapon::Kick(double sinceShot) {
  if (sinceShot < 0.0) return 0.f;
  if (sinceShot < kKickSeconds) return static_cast<float>(sinceShot / kKickSeconds);
  return static_cast<float>(std::max(0.0, 1.0 - (sinceShot - kKickSeconds) / 0.18));
}

glm::vec3 ViewWeapon::Muzzle(const ViewWeaponState& s, glm::vec3 eye, glm::vec3 forward) {
  const Hold h = HoldFor(s, eye, forward);
  const Model m = ModelOf(s.name);
  return h.origin + h.axes * glm::vec3(0.f, 0.05f, m.length + 0.02f);
}

std::vector<Box> ViewWeapon::Build(const ViewWeaponState& s, glm::vec3 eye, glm::vec3 forward) {
  const Hold h = HoldFor(s, eye, forward);
  const Model m = ModelOf(s.name);
  const glm::vec3 metal{0.24f, 0.25f, 0.27f}, glove{0.3f, 0.27f, 0.22f}, sleeve{0.36f, 0.4f, 0.28f};
  std::vector<Box> out;
  const float receiver = m.length - m.barrel;
  out.push_back(Part(h, {0.f, 0.05f, receiver * 0.5f}, {0.019f, m.height * 0.5f, receiver * 0.5f}, m.body));
  out.push_back(Part(h, {0.f, 0.06f, receiver + m.barrel * 0.5f}, {0.012f, 0.012f, m.barrel * 0.5f}, metal));
  out.push_back(
      Part(h, {0.f, 0.05f + m.height * 0.5f + 0.012f, receiver * 0.45f}, {0.01f, 0.012f, 0.03f}, metal));
  out.push_back(Part(h, {0.f, -0.02f, 0.02f}, {0.015f, 0.05f, 0.022f}, metal));  // grip
  if (m.stock) out.push_back(Part(h, {0.f, 0.03f, -0.1f}, {0.017f, 0.035f, 0.1f}, m.body * 0.8f));
  if (m.magazine) out.push_back(Part(h, {0.f, -0.04f, receiver * 0.6f}, {0.014f, 0.055f, 0.024f}, metal));
  if (m.pump)
    out.push_back(Part(h, {0.f, 0.03f, receiver + m.barrel * 0.4f}, {0.02f, 0.018f, 0.07f}, m.body * 0.7f));
  // Hands: the right on the grip, the left under the barrel (both on the pistol's grip).
  out.push_back(Part(h, {0.f, -0.025f, 0.f}, {0.03f, 0.03f, 0.035f}, glove));
  out.push_back(Part(h, {0.01f, -0.06f, -0.1f}, {0.035f, 0.035f, 0.08f}, sleeve));
  const float support = m.stock ? receiver + m.barrel * 0.3f : 0.05f;
  out.push_back(Part(h, {-0.022f, 0.015f, support}, {0.028f, 0.028f, 0.035f}, glove));
  if (s.sinceShot < kFlashSeconds) {
    const glm::vec3 tip{0.f, 0.06f, m.length + 0.06f};
    out.push_back(Part(h, tip, {0.05f, 0.05f, 0.07f}, {1.f, 0.7f, 0.25f}, Surface::Glow, 0.7f));
    out.push_back(Part(h, tip, {0.025f, 0.025f, 0.04f}, {1.f, 0.97f, 0.8f}, Surface::Glow, 1.f));
  }
  return out;
}

}  // namespace centurion::desktop
