/*
 * Picks a start object for the current level and instantiates the player template at its position.
 * Awake gathers the tagged markers and Start loads the template, both before the first SpawnPlayer
 * call, which reads them. The level name decides the branch: a mission number above 0 uses the
 * fixed list, anything else the gathered markers.
 */
#include "game/aids/SpawnPoint.h"

#include <string>

#include "game/mission/LevelNames.h"
#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {
namespace {

constexpr const char* kPlayerTemplate = "FPS Main_Player";
constexpr int kStartPositions = 25;

}  // namespace

// Replaces whatever the field held before, so markers set through the registry ahead of this call
// are lost.
void SpawnPoint::Awake() { spawnLocationsUnlimited = engine().FindGameObjectsWithTag("SpawnPoint"); }

void SpawnPoint::Start() {
  player = engine().LoadTemplate(kPlayerTemplate);
  SpawnPlayer();
}

void SpawnPoint::SpawnPlayer() {
  const std::string level = levels().CurrentLevelName();
  GameObject* selected = nullptr;
  if (const int mission = MissionNumberOf(level); mission > 0) {
    // Mission 1 gives element 0, mission 25 gives 24, and mission 26 wraps to 0 again. The mission
    // is above 0 here, so the remainder cannot be negative.
    const std::size_t element = static_cast<std::size_t>((mission - 1) % kStartPositions);
    if (element >= spawnLocations.size() || !spawnLocations[element]) {
      LogError("SpawnPoint: spawnLocations has no start position " + std::to_string(element) +
               " for level \"" + level + "\"");
      return;
    }
    selected = spawnLocations[element];
  } else {
    if (spawnLocationsUnlimited.empty()) {
      LogError("SpawnPoint: no active object tagged \"SpawnPoint\" to start the player at in level \"" +
               level + "\"");
      return;
    }
    const int count = static_cast<int>(spawnLocationsUnlimited.size());
    // The result is used directly as an index, so this relies on a range that leaves out count:
    // with 3 markers, 0 to 2.
    const int r = engine().RandomRange(0, count);
    selected = spawnLocationsUnlimited[static_cast<std::size_t>(r)];
    if (!selected) {
      LogError("SpawnPoint: spawn marker " + std::to_string(r) + " is missing");
      return;
    }
  }
  // Recorded before the template is checked, so the field names the chosen object even when no
  // player is created. A failed choice returns earlier and leaves the previous value.
  spawnPositon = selected;
  if (!player) {
    LogError(std::string("SpawnPoint: the player template \"") + kPlayerTemplate + "\" could not be loaded");
    return;
  }
  engine().Instantiate(*player, selected->position(), Quat::Identity());
}

void SpawnPoint::Register(Registry& registry) {
  registry.Class<SpawnPoint>("SpawnPoint")
      .Field("spawnLocations", &SpawnPoint::spawnLocations)
      .Field("spawnLocationsUnlimited", &SpawnPoint::spawnLocationsUnlimited)
      .ReadOnlyField("player", FieldType::String,
                     [](const SpawnPoint* s) { return Value{s->player ? s->player->name() : std::string()}; })
      .Field("spawnPositon", &SpawnPoint::spawnPositon)
      .Operation("SpawnPlayer", &SpawnPoint::SpawnPlayer);
}

}  // namespace centurion
