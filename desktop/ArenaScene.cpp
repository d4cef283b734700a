#include "desktop/ArenaScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/fps/EnemyAIImpl.h"
#include "runtime/fps/FpsFrameworkImpl.h"
#include "runtime/fps/NPCSpawner.h"

namespace centurion::desktop {
namespace {

glm::vec3 ToGlm(Vec3 v) { return {v.x, v.y, v.z}; }

float YawOf(Quat q) {
  const Vec3 forward = Rotate(q, Vec3{0.f, 0.f, 1.f});
  return std::atan2(forward.x, forward.z);
}

void CollectParts(const GameObject& object, std::vector<BodyPartDamage*>& out) {
  for (Component* c : object.components())
    if (auto* part = dynamic_cast<BodyPartDamage*>(c)) out.push_back(part);
  for (GameObject* child : object.children()) CollectParts(*child, out);
}

// Distance along the ray to an axis-aligned box, or nullopt.
std::optional<float> RayBox(glm::vec3 origin, glm::vec3 dir, glm::vec3 center, glm::vec3 half) {
  float tmin = 0.f, tmax = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    const float lo = center[axis] - half[axis], hi = center[axis] + half[axis];
    if (std::fabs(dir[axis]) < 1e-8f) {
      if (origin[axis] < lo || origin[axis] > hi) return std::nullopt;
      continue;
    }
    float t0 = (lo - origin[axis]) / dir[axis], t1 = (hi - origin[axis]) / dir[axis];
    if (t0 > t1) std::swap(t0, t1);
    tmin = std::max(tmin, t0);
    tmax = std::min(tmax, t1);
    if (tmin > tmax) return std::nullopt;
  }
  return tmin;
}

// Enemy boxes turn with the enemy; for hits they count as upright boxes of their widest extent.
glm::vec3 TurnFree(const Box& box) {
  const float w = std::max(box.halfSize.x, box.halfSize.z);
  return {w, box.halfSize.y, w};
}

}  // namespace

bool ArenaScene::Update() {
  boxes_.clear();
  enemies_.clear();
  rt::FpsFrameworkImpl* framework = rt::Framework();
  FpsPlayer* player = framework ? framework->MainPlayer() : nullptr;
  if (!player) {
    builtFor_.clear();
    return false;
  }
  // Spawner groups: the parents of the spawners, in creation order.
  std::vector<rt::Object*> groups;
  std::vector<rt::Object*> spawners;
  for (rt::NPCSpawner* s : framework->Spawners()) {
    auto* object = static_cast<rt::Object*>(&s->gameObject());
    spawners.push_back(object);
    rt::Object* group = object->parentObject() ? object->parentObject() : object;
    if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
  }
  std::size_t active = 0;
  for (std::size_t i = 0; i < groups.size(); ++i)
    if (groups[i]->activeInHierarchy()) {
      active = i;
      break;
    }
  const std::string key = world_.ActiveSceneName() + "#" + std::to_string(active) + "#" +
                          std::to_string(reinterpret_cast<std::uintptr_t>(&player->gameObject()));
  if (key != builtFor_) {
    std::vector<rt::Object*> groupSpawners;
    for (rt::Object* s : spawners)
      if (groups.empty() || (s->parentObject() ? s->parentObject() : s) == groups[active])
        groupSpawners.push_back(s);
    BuildStatic(groupSpawners, active, ToGlm(player->gameObject().position()));
    builtFor_ = key;
  }
  boxes_ = static_;

  for (rt::EnemyAIImpl* ai : framework->Enemies()) {
    GameObject& o = ai->gameObject();
    auto* damage = o.GetComponent<EnemyDamage>();
    std::vector<BodyPartDamage*> parts;
    CollectParts(o, parts);
    BodyPartDamage* head = nullptr;
    BodyPartDamage* body = nullptr;
    for (BodyPartDamage* p : parts) {
      if (p->IsHeadPart())
        head = head ? head : p;
      else
        body = body ? body : p;
    }
    if (!body) body = head;
    const glm::vec3 at = ToGlm(o.position());
    const float yaw = YawOf(o.rotation());
    EnemyBoxes e{damage, head, body, {}, {}};
    if (ai->alive()) {
      e.bodyBox = {at + glm::vec3(0.f, kBodyHeight * 0.5f, 0.f),
                   {0.35f, kBodyHeight * 0.5f, 0.22f},
                   yaw,
                   {0.62f, 0.16f, 0.12f, 1.f}};
      e.headBox = {at + glm::vec3(0.f, kBodyHeight + 0.22f, 0.f),
                   {0.2f, 0.22f, 0.2f},
                   yaw,
                   {0.93f, 0.78f, 0.62f, 1.f}};
      boxes_.push_back(e.bodyBox);
      boxes_.push_back(e.headBox);
      enemies_.push_back(e);
    } else {
      boxes_.push_back(
          {at + glm::vec3(0.f, 0.2f, 0.f), {0.35f, 0.2f, 0.85f}, yaw, {0.3f, 0.28f, 0.27f, 1.f}});
    }
  }
  const double now = world_.unscaledTime();
  std::erase_if(flashes_, [&](const Flash& f) { return f.until < now; });
  for (const Flash& f : flashes_) boxes_.push_back({f.at, glm::vec3(f.size), 0.f, f.color});
  return true;
}

void ArenaScene::BuildStatic(const std::vector<rt::Object*>& spawners, std::size_t groupIndex,
                             glm::vec3 start) {
  static_.clear();
  solids_.clear();
  glm::vec2 lo{start.x, start.z}, hi = lo;
  for (rt::Object* s : spawners) {
    const glm::vec3 p = ToGlm(s->position());
    lo = glm::min(lo, glm::vec2(p.x, p.z));
    hi = glm::max(hi, glm::vec2(p.x, p.z));
  }
  glm::vec2 center = (lo + hi) * 0.5f;
  glm::vec2 half = glm::max((hi - lo) * 0.5f + glm::vec2(12.f), glm::vec2(20.f));

  // Each group gets its own tint and its own cover layout.
  const float hue = static_cast<float>(groupIndex % 7) / 7.f;
  const glm::vec4 floorColor{0.36f + 0.1f * hue, 0.42f, 0.30f + 0.08f * (1.f - hue), 1.f};
  const glm::vec4 wallColor{0.55f, 0.52f, 0.48f, 1.f};
  static_.push_back({{center.x, -0.5f, center.y}, {half.x, 0.5f, half.y}, 0.f, floorColor});
  const float h = 2.5f, t = 0.5f;
  const Box walls[4] = {
      {{center.x, h, center.y - half.y - t}, {half.x + 2 * t, h, t}, 0.f, wallColor},
      {{center.x, h, center.y + half.y + t}, {half.x + 2 * t, h, t}, 0.f, wallColor},
      {{center.x - half.x - t, h, center.y}, {t, h, half.y}, 0.f, wallColor},
      {{center.x + half.x + t, h, center.y}, {t, h, half.y}, 0.f, wallColor},
  };
  for (const Box& w : walls) {
    static_.push_back(w);
    solids_.push_back(w);
  }
  std::uint32_t seed = 2654435761u * static_cast<std::uint32_t>(groupIndex + 1);
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  const int count = 10 + static_cast<int>(groupIndex % 5) * 2;
  for (int i = 0, tries = 0; i < count && tries < 200; ++tries) {
    const glm::vec3 size{0.6f + next() * 1.6f, 0.5f + next() * 1.2f, 0.6f + next() * 1.6f};
    const glm::vec3 at{center.x + (next() * 2.f - 1.f) * (half.x - 3.f), size.y,
                       center.y + (next() * 2.f - 1.f) * (half.y - 3.f)};
    bool clear = glm::distance(glm::vec2(at.x, at.z), glm::vec2(start.x, start.z)) > 4.f + size.x + size.z;
    for (rt::Object* s : spawners) {
      const glm::vec3 p = ToGlm(s->position());
      clear = clear && glm::distance(glm::vec2(at.x, at.z), glm::vec2(p.x, p.z)) > 4.f + size.x + size.z;
    }
    if (!clear) continue;
    const float shade = 0.75f + 0.25f * next();
    const Box cover{at, size, 0.f, {0.62f * shade, 0.5f * shade, 0.34f * shade, 1.f}};
    static_.push_back(cover);
    solids_.push_back(cover);
    ++i;
  }
  for (rt::Object* s : spawners) {
    const glm::vec3 p = ToGlm(s->position());
    static_.push_back({{p.x, 0.03f, p.z}, {1.2f, 0.03f, 1.2f}, 0.f, {0.7f, 0.25f, 0.2f, 1.f}});
  }
  static_.push_back({{start.x, 0.03f, start.z}, {0.9f, 0.03f, 0.9f}, 0.f, {0.2f, 0.45f, 0.8f, 1.f}});
}

glm::vec3 ArenaScene::Collide(glm::vec3 from, glm::vec3 to, float radius) const {
  glm::vec3 p = to;
  for (int pass = 0; pass < 2; ++pass) {
    for (const Box& b : solids_) {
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
  float wall = range;
  for (const Box& b : solids_)
    if (auto t = RayBox(origin, dir, b.center, b.halfSize)) wall = std::min(wall, *t);
  std::optional<EnemyHit> best;
  for (const EnemyBoxes& e : enemies_) {
    auto consider = [&](const Box& box, BodyPartDamage* part, bool head) {
      if (!part) return;
      auto t = RayBox(origin, dir, box.center, TurnFree(box));
      if (!t || *t > wall || (best && *t >= best->distance)) return;
      best = EnemyHit{e.enemy, part, origin + dir * *t, *t, head};
    };
    consider(e.headBox, e.head, true);
    consider(e.bodyBox, e.body, false);
  }
  return best;
}

glm::vec3 ArenaScene::ImpactPoint(glm::vec3 origin, glm::vec3 dir, float range) const {
  float t = range;
  for (const Box& b : solids_)
    if (auto hit = RayBox(origin, dir, b.center, b.halfSize)) t = std::min(t, *hit);
  if (dir.y < -1e-4f) t = std::min(t, -origin.y / dir.y);
  glm::vec3 p = origin + dir * t;
  p.y = std::max(p.y, 0.f);
  return p;
}

std::vector<EnemyHit> ArenaScene::EnemiesNear(glm::vec3 point, float radius) const {
  std::vector<EnemyHit> out;
  for (const EnemyBoxes& e : enemies_) {
    if (!e.body) continue;
    const float d = glm::distance(point, e.bodyBox.center);
    if (d <= radius) out.push_back({e.enemy, e.body, e.bodyBox.center, d, false});
  }
  return out;
}

void ArenaScene::AddFlash(glm::vec3 at, float size, glm::vec4 color, float seconds) {
  flashes_.push_back({at, size, color, world_.unscaledTime() + seconds});
}

}  // namespace centurion::desktop
