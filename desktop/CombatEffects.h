#pragma once
// The short-lived things a fight leaves in the arena: tracers from the muzzle to
// where a shot lands, sparks and marks where it struck (a red puff on a soldier),
// thrown grenades flying in an arc, bouncing and exploding (a fireball, a ring
// racing out to the blast's reach, smoke and a scorch mark). Times are the scene's
// scaled seconds, so a paused game holds its grenades in the air.

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "desktop/BoxRenderer.h"

namespace centurion::desktop {

class CombatEffects {
 public:
  // A sound at a volume from a place in the arena.
  using Sound = std::function<void(const std::string& clip, float volume, glm::vec3 at)>;
  using Blast = std::function<void(glm::vec3 at)>;

  static constexpr std::size_t kMaxMarks = 48;

  void Clear();
  void Shot(glm::vec3 muzzle, glm::vec3 impact, bool onEnemy, bool tracer, double now);
  // A grenade from `from` that lands at `to`, rolls a little and explodes; onBlast
  // runs once, where and when it explodes.
  void Grenade(glm::vec3 from, glm::vec3 to, float blastRadius, Blast onBlast, double now);
  // Moves grenades on; plays their bounce and explosion sounds.
  void Step(double now, const Sound& sound);
  void Append(std::vector<Box>& out, double now) const;
  // Seconds since the latest explosion and where it was (for the screen's flash).
  double lastBlastAt() const { return lastBlastAt_; }
  glm::vec3 lastBlastPoint() const { return lastBlastPoint_; }
  bool grenadeInFlight() const { return !grenades_.empty(); }

 private:
  struct Tracer {
    glm::vec3 from, to;
    double at;
  };
  struct Mark {
    glm::vec3 at;
    bool enemy;
    double time;
  };
  struct Flight {
    glm::vec3 from, to, rest;
    float radius;
    double thrownAt, landsAt, blowsAt;
    bool bounced = false;
    Blast onBlast;
  };
  struct Explosion {
    glm::vec3 at;
    float radius;
    double time;
  };
  static glm::vec3 FlightPoint(const Flight& f, double now);

  std::vector<Tracer> tracers_;
  std::vector<Mark> marks_;
  std::vector<Flight> grenades_;
  std::vector<Explosion> explosions_;
  double lastBlastAt_ = -1e9;
  glm::vec3 lastBlastPoint_{0.f};
};

}  // namespace centurion::desktop
