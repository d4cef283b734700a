#pragma once
// Draws a mission's 3D view on the bound target: the arena with its sky, soldiers
// and effects from the camera, then the weapon in view in front of everything.
// The arena's generated pictures are uploaded when they change.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "desktop/ArenaScene.h"
#include "desktop/BoxRenderer.h"
#include "desktop/ViewWeapon.h"

namespace centurion::desktop {

class ArenaView {
 public:
  ArenaView() : renderer_(std::make_unique<BoxRenderer>()) {}

  void Draw(const ArenaScene& arena, const glm::mat4& view, const glm::mat4& projection, glm::vec3 eye,
            glm::vec3 forward, const ViewWeaponState& weapon);

 private:
  std::unique_ptr<BoxRenderer> renderer_;
  std::uint32_t uploaded_ = 0;
};

}  // namespace centurion::desktop
