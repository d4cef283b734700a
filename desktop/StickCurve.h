#pragma once
// How a thumb stick's raw deflection becomes movement or turning.
//
// The dead zone is radial: inside it the stick reads as centred (worn sticks rest a
// little off centre), and the rest of the travel is stretched back to 0..1 so there
// is no jump at its edge. The response curve raises the stretched length to a power
// (above 1: fine aim near the centre, full speed at the rim) and keeps the direction,
// so diagonals turn as fast as straight pushes. Lengths past 1 (square gates) clamp.

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace centurion::desktop {

struct StickShape {
  float deadZone = 0.18f;  // fraction of full travel
  float exponent = 1.f;    // 1 = linear
};

inline glm::vec2 ShapeStick(glm::vec2 raw, StickShape shape) {
  const float length = glm::length(raw);
  const float dead = std::clamp(shape.deadZone, 0.f, 0.95f);
  if (!std::isfinite(length) || length <= dead) return glm::vec2(0.f);
  const float stretched = std::min(1.f, (length - dead) / (1.f - dead));
  const float curved = std::pow(stretched, std::max(shape.exponent, 0.1f));
  return raw / length * curved;
}

// SDL's axis range (-32768..32767) as -1..1.
inline float AxisUnit(int value) { return std::clamp(static_cast<float>(value) / 32767.f, -1.f, 1.f); }

}  // namespace centurion::desktop
