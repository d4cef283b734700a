#pragma once
// The mission's 3D world as boxes, built from the running game's state: a floor and
// walls around the places that matter (the player's start, the spawners), cover
// boxes laid out from the active spawner group (so each group's arena looks its
// own, the same every time), pads at that group's spawners, and every live enemy as
// a body box with a head box on top (a dead one lies flat until the framework
// removes it). The static part is rebuilt when the scene or the active group
// changes; enemies every frame.
//
// Ray and blast queries answer against the same boxes the player sees: a ray stops
// at the first wall or cover box, and an enemy's head box maps to its head part.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "desktop/BoxRenderer.h"
#include "platform/Fps.h"
#include "runtime/World.h"

namespace centurion::desktop {

struct EnemyHit {
  EnemyDamage* enemy = nullptr;
  BodyPartDamage* part = nullptr;
  glm::vec3 point{0.f};
  float distance = 0.f;
  bool head = false;
};

class ArenaScene {
 public:
  static constexpr float kEyeHeight = 1.6f;
  static constexpr float kBodyHeight = 1.5f;

  explicit ArenaScene(rt::World& world) : world_(world) {}

  // Refreshes the boxes from the game; false when the scene has no live player.
  bool Update();
  const std::vector<Box>& boxes() const { return boxes_; }
  // Boxes the player and shots collide with (walls and cover).
  const std::vector<Box>& solids() const { return solids_; }
  // A point on the floor where the player may stand, pushed out of solids.
  glm::vec3 Collide(glm::vec3 from, glm::vec3 to, float radius) const;
  // The first enemy part a ray from origin along dir hits within range, unless a
  // solid is nearer.
  std::optional<EnemyHit> RayCast(glm::vec3 origin, glm::vec3 dir, float range) const;
  // Where a ray meets the first solid or the floor, at most range away.
  glm::vec3 ImpactPoint(glm::vec3 origin, glm::vec3 dir, float range) const;
  // Every living enemy within radius of point, with its nearest part and distance.
  std::vector<EnemyHit> EnemiesNear(glm::vec3 point, float radius) const;

  // A flash drawn for a while at a point (grenade blasts, hits).
  void AddFlash(glm::vec3 at, float size, glm::vec4 color, float seconds);

 private:
  struct EnemyBoxes {
    EnemyDamage* enemy;
    BodyPartDamage* head;
    BodyPartDamage* body;
    Box bodyBox;
    Box headBox;
  };
  struct Flash {
    glm::vec3 at;
    float size;
    glm::vec4 color;
    double until;
  };
  void BuildStatic(const std::vector<rt::Object*>& spawners, std::size_t groupIndex, glm::vec3 start);

  rt::World& world_;
  std::string builtFor_;
  std::vector<Box> static_;
  std::vector<Box> solids_;
  std::vector<Box> boxes_;
  std::vector<EnemyBoxes> enemies_;
  std::vector<Flash> flashes_;
};

}  // namespace centurion::desktop
