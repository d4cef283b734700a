#pragma once
// A soldier drawn from boxes: head with a helmet, torso with a vest, two arms with
// hands, two legs with boots, a rifle. Its pose comes from what the soldier does:
// legs swing while it walks, arms raise the rifle while it aims, a flash leaves the
// muzzle when it fires, the upper body jolts back and flushes red when hit, and a dead one falls
// over backwards and fades.
//
// The figure stands on the framework's body parts: each part object's position
// (relative to the soldier) anchors the drawn limb, and the boxes a shot can hit
// are the drawn boxes themselves, one per part. The head hit box is exactly the
// drawn head (face and helmet together), centred on the framework's head part.

#include <glm/glm.hpp>
#include <vector>

#include "desktop/BoxRenderer.h"

namespace centurion::desktop {

enum class FigurePart { Head, Chest, LeftArm, RightArm, LeftLeg, RightLeg };

// Where the framework's parts sit relative to the soldier's feet (its template's
// part positions; these defaults are the standard soldier's).
struct FigureAnchors {
  glm::vec3 head{0.f, 1.7f, 0.f}, chest{0.f, 1.3f, 0.f};
  glm::vec3 leftArm{-0.3f, 1.3f, 0.f}, rightArm{0.3f, 1.3f, 0.f};
  glm::vec3 leftLeg{-0.15f, 0.5f, 0.f}, rightLeg{0.15f, 0.5f, 0.f};
};

struct FigurePose {
  float walkPhase = 0.f;  // radians of the stride
  float walk = 0.f;       // 0 standing .. 1 walking
  float aim = 0.f;        // 0 rifle lowered .. 1 raised at the target
  float flinch = 0.f;     // 0 .. 1 the jolt of a hit
  float fall = 0.f;       // 0 standing .. 1 lying on its back
  float alpha = 1.f;      // fades out after death
  bool firing = false;    // the muzzle flash is showing
  float fallTurn = 0.f;  // radians the body turns as it falls, so a fall seen from the front shows its length
};

struct FigureColors {
  glm::vec3 uniform{0.5f, 0.2f, 0.15f}, helmet{0.3f, 0.1f, 0.1f}, skin{0.85f, 0.68f, 0.52f};
};

struct HitBox {
  Box box;
  FigurePart part;
};

class EnemyFigure {
 public:
  // Half size of the drawn head (face and helmet) and of its hit box.
  static constexpr glm::vec3 kHeadHalf{0.14f, 0.15f, 0.14f};

  // Appends the drawn boxes of a soldier whose feet are at `feet`, facing `yaw`, to
  // drawn, and its hit boxes to hits (either may be null).
  static void Build(const FigureAnchors& anchors, const FigurePose& pose, const FigureColors& colors,
                    glm::vec3 feet, float yaw, std::vector<Box>* drawn, std::vector<HitBox>* hits);
  // Where the muzzle of the soldier's rifle is.
  static glm::vec3 Muzzle(const FigureAnchors& anchors, const FigurePose& pose, glm::vec3 feet, float yaw);
};

}  // namespace centurion::desktop
