#pragma once
// The look of each spawner group's arena: fifteen themes that climb in menace from
// a sunny training yard to a compound under a red sky. A theme names its sky, fog
// and sun, the colours and patterns of its floor, walls and crates, the uniform of
// its soldiers and the way its cover is laid out. Pure data: the arena builder, the
// texture generator and the renderer read it.

#include <cstddef>
#include <glm/glm.hpp>

namespace centurion::desktop {

// What a generated surface looks like (desktop/ProceduralTextures).
enum class Pattern {
  Concrete,
  Sand,
  Planks,
  Bricks,
  Plates,
  Snow,
  Grass,
  Tiles,
  Gravel,
  Rock,
  Crate,
  Container
};

// How the cover of an arena stands.
enum class CoverStyle {
  Scatter,   // crates dropped at random
  Rows,      // long containers or wagons in parallel rows
  Pillars,   // a ring of tall pillars around the middle
  Blocks,    // a grid of building blocks with streets between
  Sandbags,  // low long walls to crouch behind
  Clusters,  // heaps of crates in a few groups
};

struct ArenaTheme {
  const char* name;
  glm::vec3 skyTop, skyHorizon, fog;
  float fogDensity;  // per unit; the view is half fogged at about 0.83 / density
  glm::vec3 sunDirection, sunColor, ambient;
  Pattern floorPattern, wallPattern, cratePattern;
  glm::vec3 floorColor, wallColor, crateColor;
  glm::vec3 uniform, helmet;
  CoverStyle cover;
  int coverCount;
  float wallHeight;
};

class ArenaThemes {
 public:
  static constexpr std::size_t kCount = 15;
  // The theme of a spawner group (groups past the last reuse the themes in turn).
  static const ArenaTheme& ForGroup(std::size_t groupIndex);
};

}  // namespace centurion::desktop
