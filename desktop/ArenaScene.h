#pragma once
// The mission's 3D world, built from the running game's state: the active spawner
// group's arena (its theme, layout, textures, light and sky), every enemy as a
// posed soldier (walking, aiming, firing, flinching, falling and fading), and the
// fight's effects. The arena is rebuilt when the scene or the active group
// changes; the soldiers and effects every frame.
//
// It also notices what the player should feel: a hurt (and which soldier fired
// it), a kill, footsteps; and it plays their sounds through the sound player.
//
// Ray and blast queries answer against the same boxes the player sees: a ray stops
// at the first wall or cover box, and a soldier's drawn head is its head part.

#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "desktop/ArenaTheme.h"
#include "desktop/BoxRenderer.h"
#include "desktop/CombatEffects.h"
#include "desktop/EnemyFigure.h"
#include "desktop/ProceduralTextures.h"
#include "platform/Fps.h"
#include "runtime/World.h"
#include "runtime/fps/FpsFrameworkImpl.h"

namespace centurion::desktop {

struct EnemyHit {
  EnemyDamage* enemy = nullptr;
  BodyPartDamage* part = nullptr;
  glm::vec3 point{0.f};
  float distance = 0.f;
  bool head = false;
};

// What the player felt lately, in unscaled seconds (far in the past when never).
struct CombatFeedback {
  double shotAt = -1e9, hitAt = -1e9, hurtAt = -1e9, killAt = -1e9, blastAt = -1e9;
  glm::vec3 blastPoint{0.f};
  bool headHit = false;
  bool hurtHasSource = false;  // false for harm from no soldier in particular
  glm::vec3 hurtFrom{0.f};
  float walkPhase = 0.f, walk = 0.f;  // the player's stride, for the weapon's bob
};

struct ArenaTextures {
  Image floor, wall, crate;
  std::uint32_t version = 0;  // changes whenever the pictures do
};

class ArenaScene {
 public:
  static constexpr float kEyeHeight = 1.6f;
  // A sound of the arena at a volume, from a place in it or (none) the player's own.
  using SoundPlayer = std::function<void(const std::string& clip, float volume, std::optional<glm::vec3> at)>;

  ArenaScene(rt::World& world, rt::FpsFrameworkImpl& framework) : world_(world), framework_(framework) {}

  // Refreshes the boxes from the game; false when the scene has no player.
  bool Update();
  // What the last Update found: a player, so the arena is shown; a scene loaded since
  // (the driver loads between frames) shows nothing until the next Update.
  bool shown() const { return shown_ && shownLoad_ == world_.sceneLoads(); }
  // What is drawn: the arena's fixed boxes (the same until it is rebuilt; the version
  // changes when it is) and the moving ones (soldiers, effects) of this frame.
  const std::vector<Box>& fixedBoxes() const { return fixed_; }
  std::uint64_t fixedVersion() const { return fixedVersion_; }
  const std::vector<Box>& movingBoxes() const { return moving_; }
  // Boxes the player and shots collide with (walls and cover).
  const std::vector<Box>& solids() const { return solids_; }
  const ArenaTheme& theme() const { return *theme_; }
  std::size_t groupIndex() const { return group_; }
  SceneLook look() const;
  const ArenaTextures& textures() const { return textures_; }
  const CombatFeedback& feedback() const { return feedback_; }
  void SetSoundPlayer(SoundPlayer player) { sound_ = std::move(player); }

  // A point on the floor where the player may stand, pushed out of solids.
  glm::vec3 Collide(glm::vec3 from, glm::vec3 to, float radius) const;
  // The first enemy part a ray from origin along dir hits within range, unless a
  // solid is nearer.
  std::optional<EnemyHit> RayCast(glm::vec3 origin, glm::vec3 dir, float range) const;
  // Where a ray meets the first solid or the floor, at most range away.
  glm::vec3 ImpactPoint(glm::vec3 origin, glm::vec3 dir, float range) const;
  // Every living enemy within radius of point, with its chest part and distance.
  std::vector<EnemyHit> EnemiesNear(glm::vec3 point, float radius) const;

  // The player's shot with the named weapon from the eye along dir struck impact
  // (an enemy part when hit).
  void OnShot(const std::string& weapon, glm::vec3 eye, glm::vec3 dir, glm::vec3 impact, const EnemyHit* hit,
              bool melee);
  // The player threw a grenade that lands at `to`; onBlast runs where it explodes.
  void OnGrenade(glm::vec3 from, glm::vec3 to, float blastRadius, CombatEffects::Blast onBlast);

 private:
  struct Soldier {  // what the scene remembers of an enemy between frames
    glm::vec3 feet{0.f};
    float walkPhase = 0.f, walk = 0.f, aim = 0.f, flinch = 0.f, hitPoints = 0.f;
    double diedAt = -1.0, fireClock = 0.0, flashUntil = -1.0;
    std::int32_t attacksLanded = 0;
    bool aiming = false;
    bool seen = false;
  };
  struct SoldierPass {  // what one frame's soldiers share
    double now;
    float dt;
    glm::vec3 playerAt;
    bool hurtThisFrame;
    float nearestAttacker = std::numeric_limits<float>::max();
  };
  struct Target {
    EnemyDamage* enemy;
    std::array<BodyPartDamage*, 6> parts;  // by FigurePart
    glm::vec3 chest;
  };
  struct TargetBox {
    Box box;
    std::size_t target;
    FigurePart part;
  };
  void Rebuild(const std::vector<glm::vec2>& spawners, std::size_t group, glm::vec2 start);
  void UpdatePlayer(FpsPlayer& player, double now);
  void UpdateSoldiers(double now, float dt, glm::vec3 playerAt);
  void AnimateSoldier(Soldier& s, const rt::EnemyAIImpl& ai, glm::vec3 feet, float dt) const;
  bool SoldierFired(Soldier& s, const rt::EnemyAIImpl& ai, glm::vec3 feet, SoldierPass& pass);
  void NoticeSoldierHarm(Soldier& s, const rt::EnemyAIImpl& ai, double now, float dt);
  void AddSoldierFigure(const Soldier& s, rt::EnemyAIImpl& ai, glm::vec3 feet, double now);
  void Play(const std::string& clip, float volume, std::optional<glm::vec3> at = std::nullopt) const;

  rt::World& world_;
  rt::FpsFrameworkImpl& framework_;
  std::string builtFor_;
  const ArenaTheme* theme_ = &ArenaThemes::ForGroup(0);
  std::size_t group_ = 0;
  std::size_t texturedGroup_ = static_cast<std::size_t>(-1);
  ArenaTextures textures_;
  std::vector<Box> fixed_, solids_, moving_;
  std::uint64_t fixedVersion_ = 0;
  std::vector<Target> targets_;
  std::vector<TargetBox> targetBoxes_;
  std::map<std::int32_t, Soldier> soldiers_;
  CombatEffects effects_;
  CombatFeedback feedback_;
  SoundPlayer sound_;
  const GameObject* player_ = nullptr;
  bool shown_ = false;
  std::uint64_t shownLoad_ = 0;  // the scene the last Update saw
  float playerHealth_ = 0.f;
  glm::vec2 playerAt_{0.f};
  float stride_ = 0.f;
  int step_ = 0;
  double lastScaled_ = 0.0;
};

}  // namespace centurion::desktop
