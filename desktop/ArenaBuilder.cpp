/*
 * Turns a theme, the spawn points and the start into one ArenaLayout of boxes, in which x and z
 * span the ground and y is up. Build sizes the arena around the points, then adds the floor,
 * walls, cover and ground markers in that order. Every box goes into boxes, but just the walls and
 * the cover also go into solids. One Random, seeded from the group index, is passed through all
 * the cover code, so adding, dropping or reordering a draw changes everything placed after it.
 */
#include "desktop/ArenaBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace centurion::desktop {
namespace {

// A linear congruential generator; the unsigned arithmetic wraps modulo 2^32, which is part of the
// sequence.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result is at least 0 and below 1: a state of
    // 0x80000000 gives 0.5.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }
  float Between(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint32_t state_;
};

// Gatekeeper for cover. It holds references, so the layout and the list of points must outlive it,
// and the layout's center and half must be set before the first call. It does not compare a box
// with those already placed, so cover may overlap.
class Placer {
 public:
  Placer(ArenaLayout& layout, const std::vector<glm::vec2>& keepClear)
      : layout_(layout), keepClear_(keepClear) {}

  // Adds an upright solid box standing on y = base, unless it would block a clearing
  // or leave the arena. Returns whether it was placed.
  bool Solid(glm::vec2 at, glm::vec3 half, float base, glm::vec3 color, Surface surface) {
    // The footprint stays 1 unit off the walls: with center 0 and half 20, a crate of half size
    // 0.8 may be centered up to 18.2.
    const glm::vec2 lo = layout_.center - layout_.half + glm::vec2(1.f),
                    hi = layout_.center + layout_.half - 1.f;
    if (at.x - half.x < lo.x || at.x + half.x > hi.x || at.y - half.z < lo.y || at.y + half.z > hi.y)
      return false;
    for (glm::vec2 p : keepClear_) {
      // Distance on the ground from the point to the box's nearest edge, 0 when the point lies
      // under the box. Height plays no part, so a stacked crate is tested like one on the floor.
      const glm::vec2 d = glm::max(glm::abs(p - at) - glm::vec2(half.x, half.z), glm::vec2(0.f));
      if (glm::length(d) < ArenaBuilder::kClearance) return false;
    }
    const Box box{{at.x, base + half.y, at.y}, half, glm::mat3(1.f), glm::vec4(color, 1.f), surface};
    layout_.boxes.push_back(box);
    layout_.solids.push_back(box);
    return true;
  }

 private:
  ArenaLayout& layout_;
  const std::vector<glm::vec2>& keepClear_;
};

glm::vec3 Shade(glm::vec3 c, Random& r) { return c * r.Between(0.8f, 1.1f); }

// Half the side of the smallest crate stacked on another.
constexpr float kSmallestCrate = 0.2f;

// A crate where it fits, and now and then a smaller one on top of it, never higher
// than the arena's walls. Returns whether the crate was placed.
bool Crate(Placer& place, const ArenaTheme& t, Random& r, glm::vec2 at, bool mayStack) {
  const float s = r.Between(0.45f, 0.8f);
  if (!place.Solid(at, glm::vec3(s), 0.f, Shade(glm::vec3(1.f), r), Surface::Crate)) return false;
  if (mayStack && r.Next() < 0.35f) {
    // These are half sizes, so the cap keeps 2s + 2top within wallHeight: with walls of 2 and s =
    // 0.7, top is at most 0.3.
    const float top = std::min(s * r.Between(0.55f, 0.8f), 0.5f * t.wallHeight - s);
    const glm::vec2 shift{r.Between(-0.1f, 0.1f), r.Between(-0.1f, 0.1f)};
    // Drawn before the size test, so a top crate that is too small uses up as many draws as one
    // that is placed.
    const glm::vec3 color = Shade(glm::vec3(1.f), r);
    if (top >= kSmallestCrate) place.Solid(at + shift, glm::vec3(top), 2.f * s, color, Surface::Crate);
  }
  return true;
}

glm::vec2 AnyPoint(const ArenaLayout& l, Random& r, float margin) {
  return {l.center.x + r.Between(-1.f, 1.f) * (l.half.x - margin),
          l.center.y + r.Between(-1.f, 1.f) * (l.half.y - margin)};
}

void LayCover(Placer& place, const ArenaLayout& l, const ArenaTheme& t, Random& r) {
  const int wanted = t.coverCount;
  int placed = 0;
  switch (t.cover) {
    case CoverStyle::Scatter:
      // The limit on tries ends the loop when clearings refuse too many spots; fewer than wanted
      // may then stand. Stacked crates are not counted.
      for (int tries = 0; placed < wanted && tries < 300; ++tries)
        if (Crate(place, t, r, AnyPoint(l, r, 3.f), true)) ++placed;
      break;
    case CoverStyle::Clusters:
      // Four attempts per cluster with no retry: a coverCount of 10 gives 3 clusters and at most
      // 12 crates on the floor.
      for (int c = 0; c < wanted / 3; ++c) {
        const glm::vec2 middle = AnyPoint(l, r, 6.f);
        for (int i = 0; i < 4; ++i)
          Crate(place, t, r, middle + glm::vec2(r.Between(-2.f, 2.f), r.Between(-2.f, 2.f)), true);
      }
      break;
    case CoverStyle::Rows: {
      const bool alongX = r.Next() < 0.5f;
      for (int tries = 0; placed < wanted && tries < 300; ++tries) {
        const glm::vec3 half = alongX ? glm::vec3(3.f, 1.3f, 1.2f) : glm::vec3(1.2f, 1.3f, 3.f);
        glm::vec2 at = AnyPoint(l, r, 6.f);
        // Rows: snap across the row direction to lanes 7 units apart.
        float& lane = alongX ? at.y : at.x;
        // Writes through the reference into at. Lanes are multiples of 7 in world coordinates, so
        // 10 goes to 7 and 11 to 14. Snapping moves a box by up to 3.5, which the margin of 6
        // absorbs: 2.5 remains, and 2.2 is needed.
        lane = std::round(lane / 7.f) * 7.f;
        if (place.Solid(at, half, 0.f, Shade(glm::vec3(1.f), r), Surface::Crate)) ++placed;
      }
      break;
    }
    case CoverStyle::Pillars: {
      // A ring around the center; a pillar that would block a clearing is left out, leaving a gap.
      // Each pillar rises 1 unit above the walls.
      const float radius = std::min(l.half.x, l.half.y) * 0.55f;
      for (int i = 0; i < wanted; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(wanted) * 2.f * std::numbers::pi_v<float>;
        place.Solid(l.center + radius * glm::vec2(std::cos(a), std::sin(a)),
                    {0.7f, t.wallHeight * 0.5f + 0.5f, 0.7f}, 0.f, glm::vec3(0.9f), Surface::Wall);
      }
      for (int i = 0; i < wanted / 2; ++i) Crate(place, t, r, AnyPoint(l, r, 3.f), true);
      break;
    }
    case CoverStyle::Blocks:
      // A 5 by 5 grid with 14 between cells. Shifts of up to 2 and half sizes of up to 4 still
      // leave at least 2 units between neighbours. Outer cells fail in a small arena, as they need
      // a half extent of at least 29.
      for (int gx = -2; gx <= 2; ++gx)
        for (int gz = -2; gz <= 2; ++gz) {
          if (placed >= wanted || r.Next() < 0.25f) continue;
          const glm::vec2 at = l.center + glm::vec2(gx * 14.f, gz * 14.f) +
                               glm::vec2(r.Between(-2.f, 2.f), r.Between(-2.f, 2.f));
          const glm::vec3 half{r.Between(2.f, 4.f), r.Between(1.5f, t.wallHeight * 0.8f),
                               r.Between(2.f, 4.f)};
          if (place.Solid(at, half, 0.f, Shade(glm::vec3(0.95f), r), Surface::Wall)) ++placed;
        }
      for (int i = 0; i < 6; ++i) Crate(place, t, r, AnyPoint(l, r, 3.f), false);
      break;
    case CoverStyle::Sandbags:
      for (int tries = 0; placed < wanted && tries < 300; ++tries) {
        const bool alongX = r.Next() < 0.5f;
        const glm::vec3 half = alongX ? glm::vec3(2.2f, 0.55f, 0.4f) : glm::vec3(0.4f, 0.55f, 2.2f);
        if (place.Solid(AnyPoint(l, r, 4.f), half, 0.f,
                        Shade(glm::mix(t.floorColor, glm::vec3(0.55f, 0.5f, 0.38f), 0.6f), r),
                        Surface::Plain))
          ++placed;
      }
      for (int i = 0; i < 4; ++i) Crate(place, t, r, AnyPoint(l, r, 3.f), true);
      break;
  }
}

void LayWalls(ArenaLayout& l, const ArenaTheme& t) {
  // h and thick are half sizes. Each wall's inner face lies exactly on the arena's edge, and the
  // two walls along x are longer by 2 * thick at each end to close the corners.
  const float h = t.wallHeight * 0.5f, thick = 0.5f;
  const glm::vec2 c = l.center, half = l.half;
  const Box walls[4] = {
      {{c.x, h, c.y - half.y - thick},
       {half.x + 2 * thick, h, thick},
       glm::mat3(1.f),
       glm::vec4(1.f),
       Surface::Wall},
      {{c.x, h, c.y + half.y + thick},
       {half.x + 2 * thick, h, thick},
       glm::mat3(1.f),
       glm::vec4(1.f),
       Surface::Wall},
      {{c.x - half.x - thick, h, c.y}, {thick, h, half.y}, glm::mat3(1.f), glm::vec4(1.f), Surface::Wall},
      {{c.x + half.x + thick, h, c.y}, {thick, h, half.y}, glm::mat3(1.f), glm::vec4(1.f), Surface::Wall},
  };
  for (const Box& w : walls) {
    l.boxes.push_back(w);
    l.solids.push_back(w);
  }
  // Posts every few metres and a coping along the top give the walls some shape.
  const glm::vec4 trim(t.wallColor * 0.55f, 1.f);
  // The zero in the product drops the wall's own height, leaving a thin slab that rests on top.
  // Trim goes into boxes alone, so it adds nothing to solids.
  for (const Box& w : walls)
    l.boxes.push_back({w.center + glm::vec3(0.f, h + 0.08f, 0.f),
                       w.halfSize * glm::vec3(1.f, 0.f, 1.f) + glm::vec3(0.08f, 0.08f, 0.08f), glm::mat3(1.f),
                       trim, Surface::Plain});
  const float spacing = 8.f;
  // The extra 0.1 keeps the post at the far corner despite rounding in the sum: a half extent of
  // 20 gives six posts a side, from -20 to 20.
  for (float x = c.x - half.x; x <= c.x + half.x + 0.1f; x += spacing)
    for (float side : {-1.f, 1.f})
      l.boxes.push_back({{x, h + 0.1f, c.y + side * (half.y + thick)},
                         {0.35f, h + 0.1f, thick + 0.15f},
                         glm::mat3(1.f),
                         trim,
                         Surface::Plain});
  for (float z = c.y - half.y; z <= c.y + half.y + 0.1f; z += spacing)
    for (float side : {-1.f, 1.f})
      l.boxes.push_back({{c.x + side * (half.x + thick), h + 0.1f, z},
                         {thick + 0.15f, h + 0.1f, 0.35f},
                         glm::mat3(1.f),
                         trim,
                         Surface::Plain});
}

}  // namespace

ArenaLayout ArenaBuilder::Build(const ArenaTheme& theme, std::size_t groupIndex,
                                const std::vector<glm::vec2>& spawners, glm::vec2 start) {
  ArenaLayout l;
  glm::vec2 lo = start, hi = start;
  for (glm::vec2 p : spawners) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  l.center = (lo + hi) * 0.5f;
  // Leaves at least 12 units between any point and the walls, and at least 20 from center to wall.
  // Points spanning 20 along x give a half extent of 22; with no spawners the arena is 40 by 40
  // around the start.
  l.half = glm::max((hi - lo) * 0.5f + glm::vec2(12.f), glm::vec2(20.f));
  // The floor's top is at y = 0, where cover stands, and it reaches 1 unit past the edge to lie
  // under the full thickness of the walls.
  l.boxes.push_back({{l.center.x, -0.5f, l.center.y},
                     {l.half.x + 1.f, 0.5f, l.half.y + 1.f},
                     glm::mat3(1.f),
                     glm::vec4(1.f),
                     Surface::Floor});
  LayWalls(l, theme);

  std::vector<glm::vec2> keepClear = spawners;
  keepClear.push_back(start);
  Placer place(l, keepClear);
  Random random(static_cast<std::uint32_t>(groupIndex) + 1u);
  LayCover(place, l, theme, random);

  // Markers are flat plates 0.04 high, kept out of solids because they lie on the very points that
  // cover must leave clear.
  for (glm::vec2 p : spawners)
    l.boxes.push_back({{p.x, 0.02f, p.y},
                       {1.2f, 0.02f, 1.2f},
                       glm::mat3(1.f),
                       // Dark, so a soldier in its uniform stands out on it.
                       glm::vec4(glm::mix(theme.floorColor * 0.35f, theme.uniform, 0.2f), 1.f),
                       Surface::Plain});
  l.boxes.push_back({{start.x, 0.02f, start.y},
                     {0.9f, 0.02f, 0.9f},
                     glm::mat3(1.f),
                     glm::vec4(0.2f, 0.45f, 0.8f, 1.f),
                     Surface::Plain});
  return l;
}

}  // namespace centurion::desktop
