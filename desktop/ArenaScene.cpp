/*
 * Each Update call rereads the running game and refills the lists of moving boxes and targets,
 * which the ray, blast and drawing queries then use until the next call. The order within it
 * matters: the arena is rebuilt first if its key changed, then the player's pass records a hurt,
 * then the soldiers' pass looks for who caused it, and the effects are stepped and appended last.
 * Soldiers are remembered between frames by enemy id, because walking, flinching and firing are
 * all found by comparing this frame with the last. Animation and effects run on the scaled clock,
 * the player's feedback on the unscaled one.
 */
#include "desktop/ArenaScene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "desktop/ArenaBuilder.h"
#include "desktop/ViewWeapon.h"
#include "runtime/fps/EnemyAIImpl.h"
#include "runtime/fps/FpsFrameworkImpl.h"
#include "runtime/fps/NPCSpawner.h"

namespace centurion::desktop {
namespace {

constexpr float kStrideLength = 2.4f;  // metres between footsteps: about two a second at a walk
constexpr double kFlinchDecay = 3.5;   // a hit's jolt shows for about 0.3 s
constexpr double kFallSeconds = 0.6;
// Seconds since death: the body is down at 0.6, starts to fade at 1.2 and is no longer drawn from
// 2.0.
constexpr double kFadeStart = 1.2, kFadeEnd = 2.0;

glm::vec3 ToGlm(Vec3 v) { return {v.x, v.y, v.z}; }

// The turn about the vertical axis in radians: 0 when facing +z, positive towards +x, so facing +x
// gives about 1.57.
float YawOf(Quat q) {
  const Vec3 forward = Rotate(q, Vec3{0.f, 0.f, 1.f});
  return std::atan2(forward.x, forward.z);
}

// Distance along the ray to a (turned) box, or nullopt.
std::optional<float> RayBox(glm::vec3 origin, glm::vec3 dir, const Box& box) {
  // The axes are orthonormal, so the transpose is the inverse; in the box's own frame the test is
  // against an upright box at the origin.
  const glm::mat3 toLocal = glm::transpose(box.axes);
  const glm::vec3 o = toLocal * (origin - box.center), d = toLocal * dir;
  // Starting at 0 rather than minus infinity rejects boxes behind the origin, and makes a ray that
  // starts inside a box hit at distance 0.
  float tmin = 0.f, tmax = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    const float lo = -box.halfSize[axis], hi = box.halfSize[axis];
    // Parallel to this pair of faces: dividing would blow up, so the ray either lies between them
    // for its whole length or misses.
    if (std::fabs(d[axis]) < 1e-8f) {
      if (o[axis] < lo || o[axis] > hi) return std::nullopt;
      continue;
    }
    // The ray is inside the box where the spans of all three axes overlap. With faces at -1 and 1,
    // o = -5 and d = 1, this axis gives 4 to 6; an axis whose span starts after 6 makes it a miss.
    float t0 = (lo - o[axis]) / d[axis], t1 = (hi - o[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    tmin = std::max(tmin, t0);
    tmax = std::min(tmax, t1);
    if (tmin > tmax) return std::nullopt;
  }
  return tmin;
}

// The parts are indexed as FigurePart is. The anchors are offsets from the soldier's feet, and one
// without a matching child keeps its default.
struct PartsAndAnchors {
  std::array<BodyPartDamage*, 6> parts{};
  FigureAnchors anchors;
};

// The framework's parts of an enemy by the figure's limbs, and where they sit.
PartsAndAnchors ReadParts(const GameObject& enemy) {
  static constexpr const char* kNames[6] = {"Head", "Chest", "LeftArm", "RightArm", "LeftLeg", "RightLeg"};
  PartsAndAnchors out;
  glm::vec3* anchors[6] = {&out.anchors.head,     &out.anchors.chest,   &out.anchors.leftArm,
                           &out.anchors.rightArm, &out.anchors.leftLeg, &out.anchors.rightLeg};
  BodyPartDamage* anyHead = nullptr;
  BodyPartDamage* anyBody = nullptr;
  for (GameObject* child : enemy.children()) {
    BodyPartDamage* part = child->GetComponent<BodyPartDamage>();
    if (!part) continue;
    if (part->IsHeadPart()) {
      anyHead = anyHead ? anyHead : part;
      out.parts[0] = part;  // the head part anchors the drawn head, whatever its name
      *anchors[0] = ToGlm(child->position());
      continue;
    }
    anyBody = anyBody ? anyBody : part;
    for (int i = 1; i < 6; ++i)
      if (child->name() == kNames[i]) {
        out.parts[static_cast<std::size_t>(i)] = part;
        *anchors[i] = ToGlm(child->position());
      }
  }
  // Limbs without a part of their own count as the torso: the chest, else the first body part,
  // else a head. An enemy with no parts at all leaves null entries, which RayCast and EnemiesNear
  // skip.
  BodyPartDamage* torso = out.parts[1] ? out.parts[1] : anyBody ? anyBody : anyHead;
  for (auto& p : out.parts)
    if (!p) p = torso;
  return out;
}

FigureColors ColorsFor(const ArenaTheme& theme, std::int32_t id) {
  static const glm::vec3 kSkins[3] = {{0.87f, 0.7f, 0.55f}, {0.63f, 0.45f, 0.32f}, {0.42f, 0.29f, 0.2f}};
  // The unsigned cast keeps the index within 0 to 2 even for a negative id; id 4 gets the second
  // skin. The same enemy keeps its colours from frame to frame.
  return {theme.uniform, theme.helmet, kSkins[static_cast<std::size_t>(id) % 3]};
}

// Moves value towards goal by at most rate and stops exactly on it. Rate must not be negative, or
// the clamp's bounds would cross.
float Approach(float value, float goal, float rate) { return value + std::clamp(goal - value, -rate, rate); }

}  // namespace

SceneLook ArenaScene::look() const {
  // These values are matched to SceneLook's fields by position, so the two orders must change
  // together.
  return {theme_->skyTop,       theme_->skyHorizon, theme_->fog,    theme_->fogDensity,
          theme_->sunDirection, theme_->sunColor,   theme_->ambient};
}

void ArenaScene::Play(const std::string& clip, float volume, std::optional<glm::vec3> at) const {
  if (sound_ && volume > 0.01f) sound_(clip, volume, at);
}

bool ArenaScene::Update() {
  moving_.clear();
  targets_.clear();
  targetBoxes_.clear();
  FpsPlayer* player = framework_.MainPlayer();
  shown_ = player != nullptr;
  shownLoad_ = world_.sceneLoads();
  if (!player) {
    // Forgetting the key and the player makes the next player found get a fresh arena and fresh
    // baselines for health and position.
    builtFor_.clear();
    player_ = nullptr;
    return false;
  }
  // Spawner groups: the parents of the spawners, in creation order.
  std::vector<rt::Object*> groups, spawners;
  for (rt::NPCSpawner* s : framework_.Spawners()) {
    auto* object = static_cast<rt::Object*>(&s->gameObject());
    spawners.push_back(object);
    // A spawner without a parent forms a group of its own.
    rt::Object* group = object->parentObject() ? object->parentObject() : object;
    if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
  }
  // The first group active in the hierarchy wins; with none active, group 0 is shown.
  std::size_t active = 0;
  for (std::size_t i = 0; i < groups.size(); ++i)
    if (groups[i]->activeInHierarchy()) {
      active = i;
      break;
    }
  // The player object's address is part of the key, so a different player object also causes a
  // rebuild, even in the same scene and group.
  const std::string key = world_.ActiveSceneName() + "#" + std::to_string(active) + "#" +
                          std::to_string(reinterpret_cast<std::uintptr_t>(&player->gameObject()));
  if (key != builtFor_) {
    std::vector<glm::vec2> groupSpawners;
    for (rt::Object* s : spawners)
      if (groups.empty() || (s->parentObject() ? s->parentObject() : s) == groups[active])
        groupSpawners.emplace_back(s->position().x, s->position().z);
    const Vec3 start = player->gameObject().position();
    Rebuild(groupSpawners, active, {start.x, start.z});
    builtFor_ = key;
  }

  const double scaled = world_.TimeSinceLevelLoad();
  // The clamp covers a clock that jumped back, which gives 0, and a long hitch, which counts as
  // 0.1 s at most so that poses don't leap.
  const float dt = static_cast<float>(std::clamp(scaled - lastScaled_, 0.0, 0.1));
  lastScaled_ = scaled;
  UpdatePlayer(*player, world_.unscaledTime());
  UpdateSoldiers(scaled, dt, ToGlm(player->gameObject().position()));
  effects_.Step(scaled,
                [this](const std::string& clip, float volume, glm::vec3 at) { Play(clip, volume, at); });
  // The blast is dated on the scaled clock, so equality means it went off in this very step. It is
  // dated again in unscaled time for the feedback.
  if (effects_.lastBlastAt() == scaled) {
    feedback_.blastAt = world_.unscaledTime();
    feedback_.blastPoint = effects_.lastBlastPoint();
  }
  effects_.Append(moving_, scaled);
  return true;
}

void ArenaScene::Rebuild(const std::vector<glm::vec2>& spawners, std::size_t group, glm::vec2 start) {
  group_ = group;
  theme_ = &ArenaThemes::ForGroup(group);
  ArenaLayout layout = ArenaBuilder::Build(*theme_, group, spawners, start);
  fixed_ = std::move(layout.boxes);
  // Tells the view to upload the boxes again. The count starts at 0, the same as the view's own,
  // so the first rebuild must already raise it.
  ++fixedVersion_;
  solids_ = std::move(layout.solids);
  soldiers_.clear();
  effects_.Clear();
  // Update takes its time step after this, so the first frame in a new arena animates by 0
  // seconds.
  lastScaled_ = world_.TimeSinceLevelLoad();
  // Themes repeat every kCount groups, so moving from group 0 to group 15 keeps the pictures and
  // skips generating them.
  if (texturedGroup_ != group % ArenaThemes::kCount) {
    const auto seed = static_cast<std::uint32_t>(group) * 7919u + 13u;
    const TextureRequest requests[3] = {{theme_->floorPattern, theme_->floorColor, seed},
                                        {theme_->wallPattern, theme_->wallColor, seed + 1u},
                                        {theme_->cratePattern, theme_->crateColor, seed + 2u}};
    std::vector<Image> made = ProceduralTextures::MakeAll(requests);
    textures_.floor = std::move(made[0]);
    textures_.wall = std::move(made[1]);
    textures_.crate = std::move(made[2]);
    ++textures_.version;
    texturedGroup_ = group % ArenaThemes::kCount;
  }
}

void ArenaScene::UpdatePlayer(FpsPlayer& player, double now) {
  const GameObject& body = player.gameObject();
  const glm::vec2 at{body.position().x, body.position().z};
  // A new player only sets the baselines; comparing with the old one's health or position would
  // show a false hurt or stride.
  if (player_ != &body) {
    player_ = &body;
    playerHealth_ = player.health();
    playerAt_ = at;
    stride_ = 0.f;
    feedback_ = {};
    return;
  }
  const float moved = glm::distance(at, playerAt_);
  playerAt_ = at;
  // A jump of 2 units or more in one frame counts as being moved, not walking. The limit also
  // keeps it to one footstep a frame: 2.3 carried plus 1.9 leaves 1.8, below the next step.
  if (moved > 0.f && moved < 2.f) {
    stride_ += moved;
    feedback_.walkPhase += moved * 2.6f;
    // The bob blends per update, not per second: full after 4 moving frames, gone after 10 still
    // ones.
    feedback_.walk = std::min(1.f, feedback_.walk + 0.25f);
    if (stride_ >= kStrideLength) {
      stride_ -= kStrideLength;
      Play(++step_ % 2 ? "FootstepLeft" : "FootstepRight", 0.55f);
    }
  } else {
    feedback_.walk = std::max(0.f, feedback_.walk - 0.1f);
  }
  if (player.health() < playerHealth_ - 1e-4f) {
    feedback_.hurtAt = now;
    // Unsourced until SoldierFired, later in the same Update, finds a soldier whose attack landed.
    feedback_.hurtHasSource = false;
    Play("PlayerHurt", 0.8f);
  }
  playerHealth_ = player.health();
}

void ArenaScene::UpdateSoldiers(double now, float dt, glm::vec3 playerAt) {
  // Mark and sweep: entries that no listed enemy marks again are erased at the end.
  for (auto& [id, s] : soldiers_) s.seen = false;
  // UpdatePlayer stamped hurtAt from the same clock in this frame, so equality means the player
  // was hurt just now. It must therefore run first.
  SoldierPass pass{now, dt, playerAt, feedback_.hurtAt == world_.unscaledTime()};
  for (rt::EnemyAIImpl* ai : framework_.Enemies()) {
    const glm::vec3 feet = ToGlm(ai->gameObject().position());
    auto [it, fresh] = soldiers_.try_emplace(ai->id);
    Soldier& s = it->second;
    s.seen = true;
    // A newcomer starts from its present state, so its first frame shows no stride, flinch or
    // landed attack that happened before it was noticed.
    if (fresh) {
      s.feet = feet;
      s.hitPoints = ai->HitPoints();
      s.attacksLanded = ai->attacksLanded;
    }
    AnimateSoldier(s, *ai, feet, dt);
    if (SoldierFired(s, *ai, feet, pass)) {
      s.flashUntil = now + 0.06;
      // From the soldier's rifle; the distance fades it.
      Play("EnemyRifle", 0.55f, feet + glm::vec3(0.f, 1.4f, 0.f));
    }
    NoticeSoldierHarm(s, *ai, now, dt);
    AddSoldierFigure(s, *ai, feet, now);
  }
  std::erase_if(soldiers_, [](const auto& entry) { return !entry.second.seen; });
}

// Walking: legs swing with the distance covered. Aiming: a soldier in reach of its
// target raises the rifle.
void ArenaScene::AnimateSoldier(Soldier& s, const rt::EnemyAIImpl& ai, glm::vec3 feet, float dt) const {
  const bool alive = ai.alive();
  const float moved = glm::distance(glm::vec2(feet.x, feet.z), glm::vec2(s.feet.x, s.feet.z));
  s.feet = feet;
  s.walkPhase += moved * 3.2f;
  // Walking means faster than 0.3 units a second. The blend takes a sixth of a second from still
  // to full; testing dt first avoids dividing by zero in a paused frame.
  s.walk = Approach(s.walk, alive && dt > 0.f && moved / dt > 0.3f ? 1.f : 0.f, dt * 6.f);
  // IsLive is asked before the target is read, since the target may have gone. The extra 0.5 keeps
  // the rifle up at the edge of the attack range.
  s.aiming = alive && ai.target && framework_.world().IsLive(ai.target) &&
             glm::distance(feet, ToGlm(ai.target->position())) <= ai.attackRange + 0.5f;
  s.aim = Approach(s.aim, s.aiming ? 1.f : 0.f, dt * 5.f);
}

// Firing follows the soldier's attack rhythm, and every attack that landed shows a
// shot; the nearest soldier whose attack landed as the player was hurt is the
// hurt's source.
bool ArenaScene::SoldierFired(Soldier& s, const rt::EnemyAIImpl& ai, glm::vec3 feet, SoldierPass& pass) {
  bool fired = false;
  if (s.aiming && pass.dt > 0.f) {
    s.fireClock += pass.dt;
    if (s.fireClock >= ai.attackInterval) {
      // Subtracting the interval instead of zeroing keeps the remainder, so the rhythm doesn't
      // drift with the frame rate.
      s.fireClock -= ai.attackInterval;
      fired = true;
    }
  } else if (!s.aiming) {
    s.fireClock = 0.0;
  }
  if (ai.attacksLanded == s.attacksLanded) return fired;
  s.attacksLanded = ai.attacksLanded;
  // A landed attack restarts the rhythm, so the next shown shot comes a full interval after it.
  s.fireClock = 0.0;
  const float d = glm::distance(feet, pass.playerAt);
  // The pass carries the smallest distance so far from soldier to soldier, so the nearest attacker
  // has the last word on hurtFrom.
  if (pass.hurtThisFrame && d < pass.nearestAttacker) {
    pass.nearestAttacker = d;
    feedback_.hurtHasSource = true;
    feedback_.hurtFrom = feet;
  }
  // A landed attack shows a shot of its own unless one was shown within the last 0.16 s (0.06 s of
  // flash plus 0.1), which is taken to be the same shot.
  return fired || pass.now > s.flashUntil + 0.1;
}

// A hit makes the soldier flinch; a death is a kill for the player.
void ArenaScene::NoticeSoldierHarm(Soldier& s, const rt::EnemyAIImpl& ai, double now, float dt) {
  const float hp = ai.HitPoints();
  if (hp < s.hitPoints - 1e-4f) s.flinch = 1.f;
  s.flinch = std::max(0.f, s.flinch - static_cast<float>(kFlinchDecay) * dt);
  s.hitPoints = hp;
  // diedAt stays negative until death, so the kill is counted and heard once. It is set before
  // AddSoldierFigure, which measures the fall from it.
  if (!ai.alive() && s.diedAt < 0.0) {
    s.diedAt = now;
    feedback_.killAt = world_.unscaledTime();
    Play("KillConfirm", 0.7f);
  }
}

// The soldier's posed figure, falling and fading once dead; a living one is a target.
void ArenaScene::AddSoldierFigure(const Soldier& s, rt::EnemyAIImpl& ai, glm::vec3 feet, double now) {
  const bool alive = ai.alive();
  FigurePose pose{s.walkPhase, s.walk, s.aim, s.flinch, 0.f, 1.f, alive && now < s.flashUntil};
  if (!alive) {
    const double since = now - s.diedAt;
    if (since >= kFadeEnd) return;
    const float t = static_cast<float>(std::min(1.0, since / kFallSeconds));
    // Eases out: halfway through the fall, at 0.3 s, the body is already 0.75 down.
    pose.fall = 1.f - (1.f - t) * (1.f - t);
    pose.alpha =
        static_cast<float>(std::clamp(1.0 - (since - kFadeStart) / (kFadeEnd - kFadeStart), 0.0, 1.0));
    pose.walk = 0.f;
    pose.aim *= 1.f - pose.fall;  // the rifle drops with its owner
    // Odd and even ids fall to opposite sides.
    pose.fallTurn = ai.id % 2 ? 0.9f : -0.9f;
  }
  GameObject& o = ai.gameObject();
  const PartsAndAnchors parts = ReadParts(o);
  std::vector<HitBox> hits;
  EnemyFigure::Build(parts.anchors, pose, ColorsFor(*theme_, ai.id), feet, YawOf(o.rotation()), &moving_,
                     alive ? &hits : nullptr);
  // The dead are drawn but never become targets, so shots and blasts pass over them.
  if (!alive) return;
  // The target goes in before its boxes, which refer to it by index.
  targets_.push_back({o.GetComponent<EnemyDamage>(), parts.parts, feet + parts.anchors.chest});
  for (const HitBox& h : hits) targetBoxes_.push_back({h.box, targets_.size() - 1, h.part});
}

glm::vec3 ArenaScene::Collide(glm::vec3 from, glm::vec3 to, float radius) const {
  glm::vec3 p = to;
  // Pushing out of one box can push into another already checked, so a second pass settles corners
  // between two.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Box& b : solids_) {
      // Negative on both axes means overlap, with the box grown by the radius. A half size of 1
      // and a radius of 0.4 give a reach of 1.4; standing 1.2 away gives -0.2, and the point is
      // moved to 1.4 on the side it came from. Height is ignored.
      const float dx = std::fabs(p.x - b.center.x) - (b.halfSize.x + radius);
      const float dz = std::fabs(p.z - b.center.z) - (b.halfSize.z + radius);
      if (dx >= 0.f || dz >= 0.f) continue;
      // Push out along the shallower axis.
      if (dx > dz)
        p.x = b.center.x + std::copysign(b.halfSize.x + radius, from.x - b.center.x);
      else
        p.z = b.center.z + std::copysign(b.halfSize.z + radius, from.z - b.center.z);
    }
  }
  return p;
}

std::optional<EnemyHit> ArenaScene::RayCast(glm::vec3 origin, glm::vec3 dir, float range) const {
  // Starting at range lets this one limit also drop enemies too far away. The distances are true
  // lengths only if dir has length 1.
  float wall = range;
  for (const Box& b : solids_)
    if (auto t = RayBox(origin, dir, b)) wall = std::min(wall, *t);
  std::optional<EnemyHit> best;
  for (const TargetBox& tb : targetBoxes_) {
    const Target& target = targets_[tb.target];
    BodyPartDamage* part = target.parts[static_cast<std::size_t>(tb.part)];
    if (!part) continue;
    auto t = RayBox(origin, dir, tb.box);
    if (!t || *t > wall || (best && *t >= best->distance)) continue;
    best = EnemyHit{target.enemy, part, origin + dir * *t, *t, tb.part == FigurePart::Head};
  }
  return best;
}

glm::vec3 ArenaScene::ImpactPoint(glm::vec3 origin, glm::vec3 dir, float range) const {
  float t = range;
  for (const Box& b : solids_)
    if (auto hit = RayBox(origin, dir, b)) t = std::min(t, *hit);
  // The floor is y = 0: from a height of 1.6 with dir.y = -0.5 it is reached at t = 3.2. Level and
  // rising rays never meet it.
  if (dir.y < -1e-4f) t = std::min(t, -origin.y / dir.y);
  glm::vec3 p = origin + dir * t;
  p.y = std::max(p.y, 0.f);
  return p;
}

std::vector<EnemyHit> ArenaScene::EnemiesNear(glm::vec3 point, float radius) const {
  std::vector<EnemyHit> out;
  for (const Target& t : targets_) {
    BodyPartDamage* chest = t.parts[static_cast<std::size_t>(FigurePart::Chest)];
    if (!chest) continue;
    // Measured to the chest alone, and walls are not considered, so cover doesn't shield from what
    // uses this query.
    const float d = glm::distance(point, t.chest);
    if (d <= radius) out.push_back({t.enemy, chest, t.chest, d, false});
  }
  return out;
}

void ArenaScene::OnShot(const std::string& weapon, glm::vec3 eye, glm::vec3 dir, glm::vec3 impact,
                        const EnemyHit* hit, bool melee) {
  const double now = world_.unscaledTime();
  feedback_.shotAt = now;
  if (hit) {
    feedback_.hitAt = now;
    feedback_.headHit = hit->head;
    // The head shot has its own sound from the game; a body hit gets a tick.
    if (!hit->head) Play("HitMarker", 0.6f);
  } else if (!melee) {
    Play("BulletImpact", 0.7f, impact);  // where the round struck the wall, a crate or the ground
  }
  ViewWeaponState held;
  // Only the weapon's name is set, so the tracer starts at the muzzle of the weapon's default
  // pose.
  held.name = weapon;
  const glm::vec3 muzzle = ViewWeapon::Muzzle(held, eye, dir);
  effects_.Shot(muzzle, impact, hit != nullptr, !melee, world_.TimeSinceLevelLoad());
}

void ArenaScene::OnGrenade(glm::vec3 from, glm::vec3 to, float blastRadius, CombatEffects::Blast onBlast) {
  effects_.Grenade(from, to, blastRadius, std::move(onBlast), world_.TimeSinceLevelLoad());
}

}  // namespace centurion::desktop
