#pragma once
// Surface pictures made from noise and patterns instead of image files: concrete,
// sand, planks, bricks, metal plates, snow, grass, tiles, gravel, rock and two crate
// faces, tinted with a theme's colour. The same pattern, colour and seed always give
// the same picture; every picture tiles seamlessly (the noise wraps at the edge).

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "desktop/ArenaTheme.h"

namespace centurion::desktop {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel
  glm::vec3 At(int x, int y) const;
};

struct TextureRequest {
  Pattern pattern = Pattern::Concrete;
  glm::vec3 color{1.f};
  std::uint32_t seed = 0;
  int size = 256;
};

class ProceduralTextures {
 public:
  static constexpr int kSize = 256;
  static Image Make(Pattern pattern, glm::vec3 color, std::uint32_t seed, int size = kSize);
  // Several pictures at once, their rows shared out over threads (a scene's first
  // frame waits for them); the same pictures as Make gives one by one.
  static std::vector<Image> MakeAll(std::span<const TextureRequest> requests);
};

}  // namespace centurion::desktop
