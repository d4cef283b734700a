/*
 * Turns requests from outside the game into calls on the running framework and copies the answers
 * out as plain values. Enemies are looked up by id on every call, the player comes from the main
 * camera control, and the weapons hang under that camera's weapon root, so the framework is the
 * one pointer kept between calls. The damaging calls check their target and numbers before they
 * touch the game, then place an imaginary attacker, pass the hit to a damage component and read
 * the health back last.
 */
#include "runtime/fps/FpsControl.h"

#include <algorithm>
#include <cmath>

#include "platform/EnemySpawnerGroups.h"
#include "platform/Fps.h"
#include "runtime/World.h"
#include "runtime/fps/EnemyAIImpl.h"
#include "runtime/fps/FpsFrameworkImpl.h"
#include "runtime/fps/NPCSpawner.h"
#include "runtime/fps/PlayerWeaponsImpl.h"

namespace centurion::rt {
namespace {

// Callers may pass a null error pointer when they only care about the empty result.
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Walks depth first, a parent before its own children, which fixes the order of the part names and
// decides which of two equal names is found first. The object passed in is not examined itself,
// only what lies below it.
void CollectParts(const GameObject& object, std::vector<BodyPartDamage*>& parts) {
  for (GameObject* child : object.children()) {
    if (BodyPartDamage* part = child->GetComponent<BodyPartDamage>()) parts.push_back(part);
    CollectParts(*child, parts);
  }
}

// The mission's spawner groups: the mission controller's, else the spawners' parents.
std::vector<GameObject*> SpawnerGroups(const FpsFrameworkImpl& framework) {
  World& world = framework.world();
  std::vector<GameObject*> groups;
  for (const EnemySpawnerGroups* mission : world.ComponentsOf<EnemySpawnerGroups>()) {
    // Destroyed groups can still be in the mission's list, so each one is checked for being live
    // before it is used.
    for (GameObject* group : mission->spawnerGroups())
      if (group && world.IsLive(group)) groups.push_back(group);
    // The first mission component with at least one live group decides alone. One whose groups are
    // all gone is passed over, and the spawners' parents serve as the fallback.
    if (!groups.empty()) return groups;
  }
  // Several spawners usually share a parent, so each parent is added once, in the order its first
  // spawner was created. A spawner at the scene root has no parent and adds no group.
  for (NPCSpawner* spawner : framework.Spawners()) {
    GameObject* parent = spawner->gameObject().parent();
    if (parent && std::find(groups.begin(), groups.end(), parent) == groups.end()) groups.push_back(parent);
  }
  return groups;
}

}  // namespace

// The result holds copies, so it stays usable after the framework's own enemy list is rebuilt or
// an enemy is destroyed.
std::vector<EnemyState> FpsControl::Enemies() const {
  std::vector<EnemyState> result;
  for (EnemyAIImpl* enemy : framework_->Enemies()) {
    EnemyState state;
    state.id = enemy->id;
    state.hitPoints = enemy->HitPoints();
    std::vector<BodyPartDamage*> parts;
    CollectParts(enemy->gameObject(), parts);
    for (BodyPartDamage* part : parts) {
      state.parts.push_back(part->gameObject().name());
      if (!state.head && part->IsHeadPart()) state.head = part->gameObject().name();
    }
    result.push_back(std::move(state));
  }
  return result;
}

void FpsControl::SetAiEnabled(bool enabled) { framework_->SetAiEnabled(enabled); }

bool FpsControl::aiEnabled() const { return framework_->aiEnabled(); }

std::optional<std::int32_t> FpsControl::Spawn(std::string* error) {
  const std::vector<GameObject*> groups = SpawnerGroups(*framework_);
  if (groups.empty()) {
    SetError(error, "the scene has no enemy spawner group");
    return std::nullopt;
  }
  // Starts from the first group so that there is still an answer when none is active; the loop
  // replaces it with the first active one.
  GameObject* group = groups.front();
  for (GameObject* g : groups) {
    if (g->activeInHierarchy()) {
      group = g;
      break;
    }
  }
  NPCSpawner* spawner = group->GetComponentInChildren<NPCSpawner>();
  if (!spawner) {
    SetError(error, "the spawner group " + group->path() + " has no spawner");
    return std::nullopt;
  }
  const std::int32_t id = spawner->Spawn();
  // Enemy ids start at 1, which leaves 0 free to mean that nothing was created.
  if (id == 0) {
    SetError(error, "the spawner " + spawner->gameObject().path() + " could not create an enemy");
    return std::nullopt;
  }
  return id;
}

namespace {

EnemyAIImpl* FindEnemy(const FpsFrameworkImpl& framework, std::int32_t id, std::string* error) {
  for (EnemyAIImpl* enemy : framework.Enemies())
    if (enemy->id == id) return enemy;
  SetError(error, "no enemy with id " + std::to_string(id));
  return nullptr;
}

// The attacker's position: distance away from target, never measured closer.
Vec3 AttackerAt(Vec3 target, float distance) {
  // The sum is rounded to the coordinate's precision, so the measured distance can come out a
  // little short and fall on the wrong side of a range limit. With float coordinates, z = 16777216
  // and distance 1 the sum rounds back to 16777216, a distance of 0; one step up gives 16777218, a
  // distance of 2. The step count is bounded so that the loop ends for any input.
  Vec3 attacker = target + Vec3{0.f, 0.f, distance};
  for (int i = 0; i < 64 && Distance(attacker, target) < distance; ++i)
    attacker.z = std::nextafter(attacker.z, INFINITY);
  return attacker;
}

// Gives a unit vector. When both points coincide there is nothing to normalise, and the fallback
// (0, 0, -1) avoids a division by zero. It is also the direction from an attacker placed by
// AttackerAt, who stands on the +z side, so a hit at distance 0 points the same way as one at
// distance 5.
Vec3 Direction(Vec3 from, Vec3 to) {
  const Vec3 d = to - from;
  const float length = Distance(from, to);
  return length > 0.f ? d * (1.f / length) : Vec3{0.f, 0.f, -1.f};
}

}  // namespace

std::optional<float> FpsControl::Hit(std::int32_t id, std::string_view part, float damage, HitOptions options,
                                     std::string* error) {
  EnemyAIImpl* enemy = FindEnemy(*framework_, id, error);
  if (!enemy) return std::nullopt;
  // A NaN distance would pass the test for being below 0, so finiteness is tested as well.
  if (!std::isfinite(damage) || !std::isfinite(options.distance) || options.distance < 0.f) {
    SetError(error, "damage and distance must be finite numbers, the distance 0 or more");
    return std::nullopt;
  }
  std::vector<BodyPartDamage*> parts;
  CollectParts(enemy->gameObject(), parts);
  BodyPartDamage* target = nullptr;
  // The name must match exactly, case included. When several parts share it, the first in
  // CollectParts order is kept.
  for (BodyPartDamage* p : parts)
    if (p->gameObject().name() == part) target = target ? target : p;
  if (!target) {
    SetError(error, "enemy " + std::to_string(id) + " has no body part named " + std::string(part));
    return std::nullopt;
  }
  const Vec3 partPos = target->gameObject().position();
  const Vec3 attackerPos = AttackerAt(partPos, options.distance);
  FpsPlayer* player = framework_->MainPlayer();
  // The attacker object is passed only for a player's hit and only while a player exists. The
  // isPlayer flag goes on unchanged either way, so a hit can count as the player's with a null
  // attacker.
  GameObject* attacker = options.isPlayer && player ? &player->gameObject() : nullptr;
  target->ApplyDamage(damage, Direction(attackerPos, partPos), attackerPos, attacker, options.isPlayer,
                      options.isExplosion);
  return enemy->HitPoints();
}

std::optional<float> FpsControl::Damage(std::int32_t id, float damage, bool isPlayer, bool isExplosion,
                                        std::string* error) {
  EnemyAIImpl* enemy = FindEnemy(*framework_, id, error);
  if (!enemy) return std::nullopt;
  if (!std::isfinite(damage)) {
    SetError(error, "damage must be a finite number");
    return std::nullopt;
  }
  // Looks for the damage component on the enemy's own object, not on its body parts as Hit does,
  // so no part is involved.
  EnemyDamage* target = enemy->gameObject().GetComponent<EnemyDamage>();
  if (!target) {
    SetError(error, "enemy " + std::to_string(id) + " has no damage component");
    return std::nullopt;
  }
  const Vec3 here = enemy->gameObject().position();
  const Vec3 attackerPos = AttackerAt(here, 5.f);
  FpsPlayer* player = framework_->MainPlayer();
  GameObject* attacker = isPlayer && player ? &player->gameObject() : nullptr;
  target->ApplyDamage(damage, Direction(attackerPos, here), attackerPos, attacker, isPlayer, isExplosion,
                      nullptr, 0.f);
  return enemy->HitPoints();
}

PlayerState FpsControl::Player() const {
  PlayerState state;
  FpsPlayer* player = framework_->MainPlayer();
  // Without a player the defaults are returned: exists is false and both health figures are 0.
  // Callers should test exists before they read a health of 0 as death.
  if (!player) return state;
  state.exists = true;
  state.health = player->health();
  state.maxHealth = player->maxHealth();
  state.position = player->gameObject().position();
  state.rotation = player->gameObject().rotation();
  return state;
}

std::optional<float> FpsControl::HurtPlayer(float amount, std::string* error) {
  FpsPlayer* player = framework_->MainPlayer();
  if (!player) {
    SetError(error, "there is no player");
    return std::nullopt;
  }
  if (!std::isfinite(amount)) {
    SetError(error, "the amount must be a finite number");
    return std::nullopt;
  }
  player->ApplyDamage(amount);
  return player->health();
}

bool FpsControl::RestartPlayer(std::string* error) {
  FpsPlayer* player = framework_->MainPlayer();
  if (!player) {
    SetError(error, "there is no player");
    return false;
  }
  player->RestartMap();
  return true;
}

namespace {

// Follows camera, weapon root and weapon list in turn; a gap at any step gives nullptr, which
// callers treat as having no weapons.
PlayerWeapons* WeaponListOf(const FpsFrameworkImpl& framework) {
  CameraControl* camera = framework.MainCameraControl();
  GameObject* root = camera ? camera->weaponRoot() : nullptr;
  return root ? root->GetComponentInChildren<PlayerWeapons>() : nullptr;
}

}  // namespace

std::vector<WeaponState> FpsControl::Weapons() const {
  std::vector<WeaponState> result;
  PlayerWeapons* list = WeaponListOf(*framework_);
  if (!list) return result;
  // The order is the list's own, not sorted by weapon number.
  for (FpsWeapon* weapon : list->weaponOrder())
    result.push_back({weapon->weaponNumber(), weapon->gameObject().name(), weapon->ammo(),
                      weapon->usesMagazine(), weapon->magazine()});
  return result;
}

std::int32_t FpsControl::InHand() const {
  PlayerWeapons* list = WeaponListOf(*framework_);
  return list ? list->inHand() : 0;
}

std::optional<std::int32_t> FpsControl::Fire(std::int32_t weaponNumber, std::string* error) {
  PlayerWeapons* list = WeaponListOf(*framework_);
  if (!list) {
    SetError(error, "there is no player with weapons");
    return std::nullopt;
  }
  // Works on any weapon in the list, whether or not it is the one in hand, and leaves the
  // selection alone.
  for (FpsWeapon* weapon : list->weaponOrder()) {
    if (weapon->weaponNumber() != weaponNumber) continue;
    weapon->Fire();
    return weapon->ammo();
  }
  SetError(error, "the player has no weapon number " + std::to_string(weaponNumber));
  return std::nullopt;
}

}  // namespace centurion::rt
