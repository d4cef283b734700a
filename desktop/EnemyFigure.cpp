/*
 * Builds a soldier's boxes from a pose through a chain of nested local frames. The body frame
 * carries heading and fall, the upper frame adds the jolt to it, and arms and rifle hang from the
 * upper frame while legs hang from the body. Build and Muzzle derive these frames through the same
 * helpers, so the muzzle point follows the drawn rifle. Nothing is stored between calls.
 */
#include "desktop/EnemyFigure.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace centurion::desktop {
namespace {

constexpr float kArmHalfLength = 0.3f;
constexpr float kLegHalfLength = 0.43f;
constexpr float kRifleHalfLength = 0.38f;

glm::mat3 RotX(float a) { return glm::mat3(glm::rotate(glm::mat4(1.f), a, glm::vec3(1.f, 0.f, 0.f))); }
glm::mat3 RotZ(float a) { return glm::mat3(glm::rotate(glm::mat4(1.f), a, glm::vec3(0.f, 0.f, 1.f))); }

// A local frame of the figure: local point p is at origin + axes * p in the world.
struct Frame {
  glm::mat3 axes{1.f};
  glm::vec3 origin{0.f};

  glm::vec3 At(glm::vec3 p) const { return origin + axes * p; }
  // The same frame with everything turned by r about a local pivot.
  Frame Turned(glm::vec3 pivot, const glm::mat3& r) const {
    // The origin shifts by as much as the turn would move the pivot, so At(pivot) gives the same
    // world point before and after. Without the shift, limbs would leave their joints.
    return {axes * r, origin + axes * (pivot - r * pivot)};
  }
  Box Make(glm::vec3 center, glm::vec3 half, glm::vec3 color, float alpha,
           Surface surface = Surface::Plain) const {
    return {At(center), half, axes, glm::vec4(color, alpha), surface};
  }
};

struct Rifle {
  Frame frame;
  glm::vec3 center;
};

Frame BodyFrame(const FigurePose& pose, glm::vec3 feet, float yaw) {
  // Lying down, the torso's back is 0.13 below the body's axis. The lift grows with the fall, so
  // at fall 1 the back rests at the height of feet instead of sinking below it.
  const Frame root{Box::Yaw(yaw + pose.fallTurn * pose.fall), feet + glm::vec3(0.f, 0.13f * pose.fall, 0.f)};
  // Falls backwards about the heels.
  return root.Turned(glm::vec3(0.f), RotX(-pose.fall * std::numbers::pi_v<float> * 0.5f));
}

Frame UpperFrame(const Frame& body, const FigureAnchors& a, const FigurePose& pose) {
  // With the default chest at 1.3 this is 0.95, the height of the leg hips, so the trunk bends
  // where the legs begin. The legs use the body frame and take no part in the jolt.
  const glm::vec3 hip{0.f, a.chest.y - 0.35f, 0.f};
  return body.Turned(hip, RotX(-0.5f * pose.flinch));
}

Rifle RifleOf(const Frame& upper, const FigureAnchors& a, const FigurePose& pose) {
  // Lowered: across the chest, muzzle down; raised: at shoulder height, straight ahead.
  const glm::vec3 lowered{0.06f, a.chest.y - 0.12f, 0.2f}, raised{0.1f, a.chest.y + 0.12f, 0.42f};
  const glm::vec3 center = glm::mix(lowered, raised, pose.aim);
  // The pivot is the rifle's own centre, so the tilt changes only its direction: 0.9 radians
  // muzzle down at aim 0, level at aim 1. The centre stays in local coordinates, and callers add
  // offsets to it before applying the frame.
  return {upper.Turned(center, RotX(0.9f * (1.f - pose.aim))), center};
}

void AddArm(const Frame& upper, glm::vec3 anchor, float side, const FigurePose& pose, const FigureColors& c,
            FigurePart part, std::vector<Box>* drawn, std::vector<HitBox>* hits) {
  const glm::vec3 shoulder = anchor + glm::vec3(0.f, 0.18f, 0.f);
  const float swing = side * std::sin(pose.walkPhase) * 0.45f * pose.walk * (1.f - pose.aim);
  // RotZ acts first and leans the hand inwards; RotX then lifts the arm forwards, at aim 1 by
  // about 77 degrees from hanging, which brings both hands towards the rifle.
  const glm::mat3 r = RotX(swing - 1.35f * pose.aim) * RotZ(-side * 0.32f * pose.aim);
  const Frame arm = upper.Turned(shoulder, r);
  const Box sleeve = arm.Make(shoulder - glm::vec3(0.f, kArmHalfLength, 0.f),
                              {0.075f, kArmHalfLength, 0.075f}, c.uniform * 0.92f, pose.alpha);
  if (drawn) {
    drawn->push_back(sleeve);
    drawn->push_back(arm.Make(shoulder - glm::vec3(0.f, 2.f * kArmHalfLength + 0.04f, 0.f), glm::vec3(0.055f),
                              c.skin * 0.8f, pose.alpha));
  }
  if (hits) hits->push_back({sleeve, part});
}

void AddLeg(const Frame& body, glm::vec3 anchor, float side, const FigurePose& pose, const FigureColors& c,
            FigurePart part, std::vector<Box>* drawn, std::vector<HitBox>* hits) {
  const glm::vec3 hip{anchor.x, anchor.y + 0.45f, anchor.z};
  const Frame leg = body.Turned(hip, RotX(side * std::sin(pose.walkPhase) * 0.5f * pose.walk));
  const Box trouser = leg.Make(hip - glm::vec3(0.f, kLegHalfLength, 0.f), {0.095f, kLegHalfLength, 0.1f},
                               c.uniform * 0.75f, pose.alpha);
  if (drawn) {
    drawn->push_back(trouser);
    drawn->push_back(leg.Make(hip - glm::vec3(0.f, 2.f * kLegHalfLength + 0.02f, -0.04f),
                              {0.1f, 0.07f, 0.15f}, glm::vec3(0.09f, 0.08f, 0.07f), pose.alpha));
  }
  if (hits) hits->push_back({trouser, part});
}

// A hit flushes the soldier red for the moment of its jolt, so it reads at any distance.
FigureColors Flushed(const FigureColors& c, float flinch) {
  const glm::vec3 red{0.9f, 0.1f, 0.07f};
  const float f = 0.55f * std::clamp(flinch, 0.f, 1.f);
  return {glm::mix(c.uniform, red, f), glm::mix(c.helmet, red, f), glm::mix(c.skin, red, f)};
}

}  // namespace

void EnemyFigure::Build(const FigureAnchors& a, const FigurePose& pose, const FigureColors& colors,
                        glm::vec3 feet, float yaw, std::vector<Box>* drawn, std::vector<HitBox>* hits) {
  const FigureColors c = Flushed(colors, pose.flinch);
  const Frame body = BodyFrame(pose, feet, yaw);
  const Frame upper = UpperFrame(body, a, pose);
  const float alpha = pose.alpha;

  // Head: the face below, the helmet on top; together they fill the head hit box.
  const Box headBox = upper.Make(a.head, kHeadHalf, c.skin, alpha);
  // Relative to the head's centre, the face spans -0.15 to 0.10 and the helmet 0.06 to 0.15. The
  // helmet is wider, so it hides the top of the face where they overlap. The outer ends must stay
  // at kHeadHalf.y to match the hit box.
  const float faceHalfHeight = 0.125f, helmetHalfHeight = 0.045f;
  const Box torso = upper.Make(a.chest - glm::vec3(0.f, 0.04f, 0.f), {0.22f, 0.27f, 0.13f}, c.uniform, alpha);
  if (drawn) {
    drawn->push_back(upper.Make(a.head + glm::vec3(0.f, faceHalfHeight - kHeadHalf.y, 0.f),
                                {0.12f, faceHalfHeight, 0.12f}, c.skin, alpha));
    drawn->push_back(upper.Make(a.head + glm::vec3(0.f, kHeadHalf.y - helmetHalfHeight, 0.f),
                                {kHeadHalf.x, helmetHalfHeight, kHeadHalf.z}, c.helmet, alpha));
    drawn->push_back(upper.Make(a.head + glm::vec3(0.f, 0.01f, 0.115f), {0.095f, 0.028f, 0.012f},
                                glm::vec3(0.06f, 0.07f, 0.08f), alpha));
    drawn->push_back(torso);
    drawn->push_back(
        upper.Make(a.chest + glm::vec3(0.f, 0.02f, 0.f), {0.235f, 0.17f, 0.145f}, c.helmet * 1.2f, alpha));
    drawn->push_back(upper.Make(a.chest - glm::vec3(0.f, 0.3f, 0.f), {0.225f, 0.035f, 0.14f},
                                glm::vec3(0.12f, 0.1f, 0.08f), alpha));
  }
  if (hits) {
    hits->push_back({headBox, FigurePart::Head});
    hits->push_back({torso, FigurePart::Chest});
  }
  AddArm(upper, a.leftArm, -1.f, pose, c, FigurePart::LeftArm, drawn, hits);
  AddArm(upper, a.rightArm, 1.f, pose, c, FigurePart::RightArm, drawn, hits);
  AddLeg(body, a.leftLeg, -1.f, pose, c, FigurePart::LeftLeg, drawn, hits);
  AddLeg(body, a.rightLeg, 1.f, pose, c, FigurePart::RightLeg, drawn, hits);
  // The rifle has no hit box, so a caller that wants only hit boxes is done here.
  if (!drawn) return;

  const Rifle rifle = RifleOf(upper, a, pose);
  const glm::vec3 gunmetal{0.13f, 0.14f, 0.15f};
  drawn->push_back(rifle.frame.Make(rifle.center, {0.035f, 0.05f, kRifleHalfLength}, gunmetal, alpha));
  drawn->push_back(rifle.frame.Make(rifle.center + glm::vec3(0.f, -0.09f, 0.05f), {0.025f, 0.06f, 0.04f},
                                    gunmetal, alpha));
  if (pose.firing && pose.fall <= 0.f) {
    const glm::vec3 tip = rifle.center + glm::vec3(0.f, 0.f, kRifleHalfLength + 0.1f);
    drawn->push_back(rifle.frame.Make(tip, {0.09f, 0.09f, 0.14f}, {1.f, 0.75f, 0.3f}, 0.55f, Surface::Glow));
    drawn->push_back(
        rifle.frame.Make(tip, {0.045f, 0.045f, 0.08f}, {1.f, 0.95f, 0.7f}, 0.95f, Surface::Glow));
  }
}

glm::vec3 EnemyFigure::Muzzle(const FigureAnchors& a, const FigurePose& pose, glm::vec3 feet, float yaw) {
  const Frame body = BodyFrame(pose, feet, yaw);
  const Rifle rifle = RifleOf(UpperFrame(body, a, pose), a, pose);
  // The same offset as the flash's centre in Build, so the two must change together. With default
  // anchors, feet at the origin, yaw 0, aim 1 and no jolt or fall, the result is (0.1, 1.42, 0.9).
  return rifle.frame.At(rifle.center + glm::vec3(0.f, 0.f, kRifleHalfLength + 0.1f));
}

}  // namespace centurion::desktop
