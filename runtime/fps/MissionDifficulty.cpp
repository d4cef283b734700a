/*
 * Turns a mission number into factors for enemies and spawners by blending between two end values
 * per figure. DifficultyFor climbs from an object to the nearest component, Current asks the level
 * service for the mission, and At does the arithmetic.
 */
#include "runtime/fps/MissionDifficulty.h"

#include <algorithm>
#include <cmath>

#include "platform/Services.h"
#include "runtime/SceneCatalog.h"

namespace centurion::rt {
namespace {

constexpr int kFirstMission = 1;
constexpr int kLastMission = 100;

// Factors must stay positive and finite, whatever the scene data says: a zero
// spawn rate or reaction would divide by zero or freeze an enemy.
float Positive(float value) { return std::isfinite(value) && value > 0.01f ? value : 0.01f; }

}  // namespace

DifficultyFactors MissionDifficulty::At(int missionNumber) const {
  // The 0 that Current passes without a level service lands here and becomes mission 1.
  const int n =
      missionNumber >= kFirstMission && missionNumber <= kLastMission ? missionNumber : kFirstMission;
  const float linear =
      static_cast<float>(n - kFirstMission) / static_cast<float>(kLastMission - kFirstMission);
  // Mission 34 gives 33 / 99, a third; with curve 2, t is about 0.111, and a figure running from 1
  // to 1.9 comes out near 1.1. A curve of 0 would make pow(0, 0) equal 1 and give mission 1 the
  // last values, which Positive prevents.
  const float t = std::pow(linear, Positive(curve));
  auto along = [t](float first, float last) { return Positive(first + (last - first) * t); };
  DifficultyFactors f;
  f.accuracy = along(accuracyAtFirst, accuracyAtLast);
  f.damage = along(damageAtFirst, damageAtLast);
  f.reaction = along(reactionAtFirst, reactionAtLast);
  f.hitPoints = along(hitPointsAtFirst, hitPointsAtLast);
  f.spawnRate = along(spawnRateAtFirst, spawnRateAtLast);
  return f;
}

DifficultyFactors MissionDifficulty::Current() const {
  LevelService* service = services().levels;
  return At(service ? MissionNumber(service->CurrentLevelName()) : 0);
}

DifficultyFactors DifficultyFor(const GameObject& object) {
  // The nearest component alone counts; factors of ones further up are not multiplied in.
  for (const GameObject* o = &object; o; o = o->parent())
    if (const MissionDifficulty* difficulty = o->GetComponent<MissionDifficulty>())
      return difficulty->Current();
  return {};
}

void MissionDifficulty::Register(Registry& r) {
  using D = MissionDifficulty;
  r.Class<D>("MissionDifficulty")
      .Fields("accuracyAtFirst", &D::accuracyAtFirst, "accuracyAtLast", &D::accuracyAtLast, "damageAtFirst",
              &D::damageAtFirst, "damageAtLast", &D::damageAtLast, "reactionAtFirst", &D::reactionAtFirst,
              "reactionAtLast", &D::reactionAtLast, "hitPointsAtFirst", &D::hitPointsAtFirst,
              "hitPointsAtLast", &D::hitPointsAtLast, "spawnRateAtFirst", &D::spawnRateAtFirst,
              "spawnRateAtLast", &D::spawnRateAtLast, "curve", &D::curve);
}

}  // namespace centurion::rt
