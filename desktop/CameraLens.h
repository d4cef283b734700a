#pragma once
// The one place the first-person camera takes its field of view from: settings
// write it, the 3D view reads it every frame.

#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace centurion::desktop {

struct CameraLens {
  static constexpr float kDefaultFov = 65.f;  // vertical, degrees
  static constexpr float kNear = 0.05f, kFar = 400.f;

  float verticalFovDegrees = kDefaultFov;

  glm::mat4 Projection(int width, int height) const {
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.f;
    return glm::perspective(glm::radians(std::clamp(verticalFovDegrees, 30.f, 120.f)), aspect, kNear, kFar);
  }
};

}  // namespace centurion::desktop
