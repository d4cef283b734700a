#pragma once
// The fixed part of a spawner group's arena, from its theme: a textured floor,
// walls with posts around the places that matter (the player's start and the
// group's spawners), cover laid out in the theme's style, and pads at the spawners
// and at the start. The same group always gets the same arena. Cover never stands
// within reach of the start or of a spawner, so nobody begins inside a box.

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "desktop/ArenaTheme.h"
#include "desktop/BoxRenderer.h"

namespace centurion::desktop {

struct ArenaLayout {
  std::vector<Box> boxes;   // everything drawn
  std::vector<Box> solids;  // walls and cover (upright, unturned boxes): what blocks walking and shots
  glm::vec2 center{0.f}, half{20.f};
};

class ArenaBuilder {
 public:
  // Cover keeps this far (plus its own size) from the start and every spawner.
  static constexpr float kClearance = 4.f;

  static ArenaLayout Build(const ArenaTheme& theme, std::size_t groupIndex,
                           const std::vector<glm::vec2>& spawners, glm::vec2 start);
};

}  // namespace centurion::desktop
