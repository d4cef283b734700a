// What the mission's 3D view promises that can be checked without eyes: the drawn
// head of a soldier is its head hit box and sits on the framework's head part; a
// shot through the drawn head is a head shot and one just above it misses; every
// spawner group has its own arena whose cover leaves the start and spawners free;
// the generated pictures are patterned, tile and come out the same every time.

#if defined(CENTURION_DESKTOP_BUILT)

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "desktop/ArenaBuilder.h"
#include "desktop/ArenaScene.h"
#include "desktop/ArenaTheme.h"
#include "desktop/EnemyFigure.h"
#include "desktop/ProceduralTextures.h"
#include "runtime/fps/EnemyAIImpl.h"
#include "runtime/fps/FpsControl.h"
#include "runtime/fps/FpsFrameworkImpl.h"
#include "tests/support/GameFixture.h"

namespace centurion::desktop {
namespace {

struct Aabb {
  glm::vec3 lo{1e9f}, hi{-1e9f};
  void Add(const Box& b) {
    lo = glm::min(lo, b.center - b.Extent());
    hi = glm::max(hi, b.center + b.Extent());
  }
};

void ExpectNear(glm::vec3 a, glm::vec3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(EnemyFigureTest, TheDrawnHeadIsTheHeadHitBoxOnTheHeadPart) {
  const FigureAnchors anchors;  // the standard soldier's part positions
  const glm::vec3 feet{3.f, 0.f, -2.f};
  for (float yaw : {0.f, 1.1f, -2.5f})
    for (const FigurePose& pose : {FigurePose{}, FigurePose{1.f, 1.f, 1.f, 0.f, 0.f, 1.f, true}}) {
      SCOPED_TRACE("yaw " + std::to_string(yaw) + " aim " + std::to_string(pose.aim));
      std::vector<Box> drawn;
      std::vector<HitBox> hits;
      EnemyFigure::Build(anchors, pose, {}, feet, yaw, &drawn, &hits);
      const auto head =
          std::find_if(hits.begin(), hits.end(), [](const HitBox& h) { return h.part == FigurePart::Head; });
      ASSERT_NE(head, hits.end());
      EXPECT_EQ(
          std::count_if(hits.begin(), hits.end(), [](const HitBox& h) { return h.part == FigurePart::Head; }),
          1);
      ExpectNear(head->box.center, feet + glm::vec3(anchors.head.x, anchors.head.y, anchors.head.z),
                 "head centre");
      ExpectNear(head->box.halfSize, EnemyFigure::kHeadHalf, "head size");
      // The drawn boxes inside the head box fill it exactly (face and helmet together).
      Aabb hit, art;
      hit.Add(head->box);
      const glm::mat3 toLocal = glm::transpose(head->box.axes);
      for (const Box& b : drawn) {
        const glm::vec3 local = glm::abs(toLocal * (b.center - head->box.center));
        if (glm::all(glm::lessThan(local, head->box.halfSize))) art.Add(b);
      }
      ExpectNear(art.lo, hit.lo, "lowest corner of the drawn head");
      ExpectNear(art.hi, hit.hi, "highest corner of the drawn head");
      // Every limb the framework knows has a hit box.
      std::set<FigurePart> parts;
      for (const HitBox& h : hits) parts.insert(h.part);
      EXPECT_EQ(parts.size(), 6u);
    }
}

TEST(EnemyFigureTest, ADeadSoldierLiesOnTheGround) {
  std::vector<Box> drawn;
  FigurePose dead;
  dead.fall = 1.f;
  EnemyFigure::Build({}, dead, {}, glm::vec3(0.f), 0.f, &drawn, nullptr);
  Aabb all;
  for (const Box& b : drawn) all.Add(b);
  EXPECT_LT(all.hi.y, 0.7f) << "a fallen soldier still stands";
  EXPECT_GT(all.lo.y, -0.05f) << "a fallen soldier sinks into the floor";
}

TEST(ArenaThemeTest, EveryGroupHasItsOwnArena) {
  const std::vector<glm::vec2> spawners{{32.f, 0.f}, {-32.f, 0.f}};
  const glm::vec2 start{12.f, 0.f};
  std::set<std::string> names;
  std::set<std::size_t> layouts;
  for (std::size_t g = 0; g < ArenaThemes::kCount; ++g) {
    SCOPED_TRACE("group " + std::to_string(g));
    const ArenaTheme& theme = ArenaThemes::ForGroup(g);
    names.insert(theme.name);
    const ArenaLayout layout = ArenaBuilder::Build(theme, g, spawners, start);
    ASSERT_GT(layout.solids.size(), 4u + 3u) << "an arena without cover";
    std::size_t signature = layout.solids.size();
    for (const Box& b : layout.solids)
      signature =
          signature * 31u + static_cast<std::size_t>(std::lround(b.center.x * 10.f + b.center.z * 7.f));
    layouts.insert(signature);
    // A crate, or a stack of them, never rises above the walls; scattered crates come
    // in the number the theme asks for.
    int cratesOnTheFloor = 0;
    for (const Box& b : layout.solids) {
      const bool crate =
          b.surface == Surface::Crate && b.halfSize.x == b.halfSize.y && b.halfSize.y == b.halfSize.z;
      if (!crate) continue;
      EXPECT_LE(b.center.y + b.halfSize.y, theme.wallHeight + 1e-3f) << "a crate stands above the walls";
      if (std::abs(b.center.y - b.halfSize.y) < 1e-4f) ++cratesOnTheFloor;
    }
    if (theme.cover == CoverStyle::Scatter) {
      EXPECT_EQ(cratesOnTheFloor, theme.coverCount);
    }
    // Cover never stands on the start or a spawner.
    for (std::size_t i = 4; i < layout.solids.size(); ++i) {
      const Box& b = layout.solids[i];
      for (glm::vec2 p : {start, spawners[0], spawners[1]}) {
        const glm::vec2 gap =
            glm::max(glm::abs(p - glm::vec2(b.center.x, b.center.z)) - glm::vec2(b.halfSize.x, b.halfSize.z),
                     glm::vec2(0.f));
        EXPECT_GE(glm::length(gap), ArenaBuilder::kClearance - 1e-3f);
      }
    }
  }
  EXPECT_EQ(names.size(), ArenaThemes::kCount);
  EXPECT_EQ(layouts.size(), ArenaThemes::kCount);
}

TEST(ProceduralTexturesTest, PicturesArePatternedTiledAndStable) {
  // Crate faces are drawn once per face, not tiled.
  for (Pattern p :
       {Pattern::Concrete, Pattern::Sand, Pattern::Planks, Pattern::Bricks, Pattern::Plates, Pattern::Snow,
        Pattern::Grass, Pattern::Tiles, Pattern::Gravel, Pattern::Rock, Pattern::Crate, Pattern::Container}) {
    SCOPED_TRACE("pattern " + std::to_string(static_cast<int>(p)));
    const bool tiles = p != Pattern::Crate && p != Pattern::Container;
    const glm::vec3 color{0.6f, 0.5f, 0.4f};
    const Image a = ProceduralTextures::Make(p, color, 7u, 64);
    EXPECT_EQ(a.rgba, ProceduralTextures::Make(p, color, 7u, 64).rgba);
    float lo = 1.f, hi = 0.f, seam = 0.f, inside = 0.f;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const float v = glm::dot(a.At(x, y), glm::vec3(1.f / 3.f));
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    for (int y = 0; y < a.height; ++y) {
      seam += glm::length(a.At(a.width - 1, y) - a.At(0, y));
      inside += glm::length(a.At(a.width / 2, y) - a.At(a.width / 2 - 1, y));
    }
    EXPECT_GT(hi - lo, 0.06f) << "a flat picture";
    // Across the wrap the picture changes no more than between neighbours inside it.
    if (tiles) {
      EXPECT_LT(seam, inside * 3.f + 0.5f) << "the picture does not tile";
    }
  }
}

TEST(ProceduralTexturesTest, PicturesMadeTogetherAreThoseMadeOneByOne) {
  // Odd sizes too, so the rows do not share out evenly between the threads.
  const TextureRequest requests[] = {{Pattern::Bricks, {0.7f, 0.4f, 0.3f}, 3u, 64},
                                     {Pattern::Grass, {0.3f, 0.6f, 0.2f}, 4u, 37},
                                     {Pattern::Crate, {0.6f, 0.5f, 0.3f}, 5u, 9}};
  const std::vector<Image> made = ProceduralTextures::MakeAll(requests);
  ASSERT_EQ(made.size(), std::size(requests));
  for (std::size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE("picture " + std::to_string(i));
    const TextureRequest& r = requests[i];
    const Image alone = ProceduralTextures::Make(r.pattern, r.color, r.seed, r.size);
    EXPECT_EQ(made[i].width, alone.width);
    EXPECT_EQ(made[i].height, alone.height);
    EXPECT_EQ(made[i].rgba, alone.rgba);
  }
  EXPECT_TRUE(ProceduralTextures::MakeAll({}).empty());
}

class ArenaSceneTest : public test::GameFixture {};

TEST_F(ArenaSceneTest, AShotThroughTheDrawnHeadIsAHeadShot) {
  Load("Mission 1");
  rt::FpsControl control(runtime().fps());
  control.SetAiEnabled(false);
  std::string error;
  ASSERT_TRUE(control.Spawn(&error)) << error;
  Frames(1);
  ArenaScene arena(world(), runtime().fps());
  ASSERT_TRUE(arena.Update());
  rt::EnemyAIImpl* enemy = runtime().fps().Enemies().front();
  const Vec3 p = enemy->gameObject().position();
  GameObject* headPart = enemy->gameObject().Find("Head");
  ASSERT_NE(headPart, nullptr);
  const float headY = headPart->position().y;
  struct Case {
    float height;
    bool hits, head;
  };
  for (const Case& c : {Case{headY, true, true}, Case{headY + EnemyFigure::kHeadHalf.y - 0.01f, true, true},
                        Case{headY + EnemyFigure::kHeadHalf.y + 0.02f, false, false},
                        Case{1.25f, true, false}, Case{0.5f, true, false}}) {
    SCOPED_TRACE("height " + std::to_string(c.height));
    // From the side the soldier does not face, three metres off, level.
    const glm::vec3 at{p.x, c.height, p.z};
    const glm::vec3 from = at + glm::vec3(3.f, 0.f, 0.5f);
    auto hit = arena.RayCast(from, glm::normalize(at - from), 20.f);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!hit) continue;
    EXPECT_EQ(hit->head, c.head);
    EXPECT_EQ(hit->part->IsHeadPart(), c.head);
  }
  EXPECT_NE(std::string(arena.theme().name), ArenaThemes::ForGroup(1).name);
}

}  // namespace
}  // namespace centurion::desktop

#endif
