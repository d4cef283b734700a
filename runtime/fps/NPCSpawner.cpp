/*
 * Creates enemies from a template on a jittered timer and adjusts each to the mission. Update runs
 * the timer and checks the limits, then calls Spawn, which can also be called directly without
 * those checks. Spawn places the enemy, marks it with this spawner's id and scales its figures;
 * AliveCount later uses that id to find the spawner's own enemies. Random draws come from the
 * simulation's stream, so their order affects what follows.
 */
#include "runtime/fps/NPCSpawner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Services.h"
#include "runtime/World.h"
#include "runtime/fps/EnemyAIImpl.h"
#include "runtime/fps/FpsFrameworkImpl.h"
#include "runtime/fps/MissionDifficulty.h"

namespace centurion::rt {

NPCSpawner::~NPCSpawner() {
  // The framework may be gone by the time the spawner is destroyed, so it is looked up again.
  if (registered_)
    if (FpsFrameworkImpl* framework = Framework()) framework->RemoveSpawner(this);
}

void NPCSpawner::Awake() {
  if (FpsFrameworkImpl* framework = Framework()) {
    id = framework->AddSpawner(this);
    registered_ = true;
  }
}

void NPCSpawner::Start() {
  FpsFrameworkImpl* framework = Framework();
  const double jitter = framework ? framework->SimUniform() : 0.5;
  // The delay varies by a quarter either way: a firstDelay of 4 gives 3 to 5 seconds. Without a
  // framework it is exactly firstDelay.
  timer_ = firstDelay * static_cast<float>(0.75 + 0.5 * jitter);
}

void NPCSpawner::Update() {
  FpsFrameworkImpl* framework = Framework();
  // The timer stands still while the AI is off and carries on from the same value afterwards.
  if (!framework || !framework->aiEnabled()) return;
  timer_ -= engine().DeltaTime();
  if (timer_ > 0.f) return;
  // Restarted before the limits are tested, so a full spawner waits a whole interval before it
  // tries again.
  timer_ = NextInterval();
  // A total of 0 or less means no limit.
  if (totalToSpawn > 0 && spawned >= totalToSpawn) return;
  if (AliveCount() >= maxAlive || framework->AliveEnemyCount() >= FpsFrameworkImpl::kMaxAliveEnemies) return;
  Spawn();
}

std::int32_t NPCSpawner::Spawn() {
  const ObjectTemplate* source = engine().LoadTemplate(enemyTemplate);
  if (!source) {
    LogError("NPCSpawner: no enemy template named '" + enemyTemplate + "'");
    return 0;
  }
  FpsFrameworkImpl* framework = Framework();
  Vec3 position = gameObject().position();
  if (framework && spawnRadius > 0.f) {
    const double angle = framework->SimUniform() * 2.0 * std::numbers::pi;
    // An even draw of the radius, not of the area, puts enemies more densely near the centre.
    const double radius = framework->SimUniform() * spawnRadius;
    position.x += static_cast<float>(std::cos(angle) * radius);
    position.z += static_cast<float>(std::sin(angle) * radius);
  }
  GameObject* enemy = engine().Instantiate(*source, position, Quat::Identity());
  EnemyAIImpl* ai = enemy ? enemy->GetComponent<EnemyAIImpl>() : nullptr;
  if (!ai) {
    LogError("NPCSpawner: the template '" + enemyTemplate + "' has no enemy AI");
    return 0;
  }
  ai->spawnerId = id;
  // The factors multiply the values already on the enemy, so this must run just once for each one.
  ApplyDifficulty(*enemy);
  ++spawned;
  return ai->id;
}

float NPCSpawner::NextInterval() const {
  FpsFrameworkImpl* framework = Framework();
  const double jitter = 0.75 + 0.5 * (framework ? framework->SimUniform() : 0.5);
  // An interval of 10 at spawnRate 2 averages 5 seconds and ranges from 3.75 to 6.25.
  return spawnInterval / DifficultyFor(gameObject()).spawnRate * static_cast<float>(jitter);
}

void NPCSpawner::ApplyDifficulty(GameObject& enemy) const {
  const DifficultyFactors mission = DifficultyFor(gameObject());
  EnemyAIImpl* ai = enemy.GetComponent<EnemyAIImpl>();
  // A hitChance of 0.7 with factors 1.2 and 1.5 would be 1.26 and is capped at 1.
  ai->hitChance = std::clamp(ai->hitChance * accuracyScale * mission.accuracy, 0.f, 1.f);
  ai->attackDamage *= damageScale * mission.damage;
  ai->reactionTime *= reactionScale * mission.reaction;
  const float hitPoints = hitPointScale * mission.hitPoints;
  if (hitPoints == 1.f) return;
  // The damage component is the game's; its hit points are set through its
  // registered field, as the scene data would set them.
  EnemyDamage* damage = enemy.GetComponent<EnemyDamage>();
  FpsFrameworkImpl* framework = Framework();
  const ClassInfo* info =
      damage && framework ? framework->world().registry().Find(damage->className()) : nullptr;
  const FieldInfo* field = info ? info->FindField("hitPoints") : nullptr;
  // The present hit points are scaled, so 100 with a factor of 1.5 become 150. If this fails, the
  // enemy stays in play with its other figures scaled.
  if (!field || !field->set || !field->set(damage, Value(damage->HitPoints() * hitPoints)))
    LogError("NPCSpawner: the enemy's hit points cannot be scaled");
}

std::int32_t NPCSpawner::AliveCount() const {
  FpsFrameworkImpl* framework = Framework();
  if (!framework) return 0;
  std::int32_t count = 0;
  // Bodies still listed do not count, so a death frees a place at once.
  for (EnemyAIImpl* enemy : framework->Enemies()) count += enemy->spawnerId == id && enemy->alive();
  return count;
}

void NPCSpawner::Register(Registry& r) {
  using S = NPCSpawner;
  r.Class<S>("NPCSpawner")
      .Fields("enemyTemplate", &S::enemyTemplate, "maxAlive", &S::maxAlive, "spawnInterval",
              &S::spawnInterval, "firstDelay", &S::firstDelay, "totalToSpawn", &S::totalToSpawn,
              "spawnRadius", &S::spawnRadius, "accuracyScale", &S::accuracyScale, "damageScale",
              &S::damageScale, "reactionScale", &S::reactionScale, "hitPointScale", &S::hitPointScale,
              "spawned", &S::spawned, "id", &S::id)
      .Operation("Spawn", &S::Spawn);
}

}  // namespace centurion::rt
