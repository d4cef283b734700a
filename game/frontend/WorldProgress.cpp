/*
 * Sums up one world's progress from the level service and shows it as a line of text and a lock.
 * OnEnable leads to Refresh, which asks Line and IsOpen; the counts are taken afresh at each call,
 * also when the registry's read-only fields are read.
 */
#include "game/frontend/WorldProgress.h"

#include <algorithm>

#include "game/mission/LevelNames.h"
#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {
namespace {

constexpr int kStarsPerMission = 3;

std::string MissionName(std::int32_t n) { return "Mission" + std::to_string(n); }

}  // namespace

void WorldProgress::OnEnable() { Refresh(); }

std::int32_t WorldProgress::MissionsWon() const {
  std::int32_t won = 0;
  for (std::int32_t n = firstMission; n <= lastMission; ++n)
    won += levels().IsCompleted(MissionName(n)) ? 1 : 0;
  return won;
}

// Asks for each star flag separately, 150 questions for 50 missions, and counts a flag whether or
// not its mission is completed.
std::int32_t WorldProgress::StarsEarned() const {
  std::int32_t stars = 0;
  for (std::int32_t n = firstMission; n <= lastMission; ++n)
    for (int s = 1; s <= kStarsPerMission; ++s)
      stars += levels().LevelFlag(MissionName(n), "star_" + std::to_string(s)) ? 1 : 0;
  return stars;
}

bool WorldProgress::IsOpen() const { return openedBy.empty() || levels().IsCompleted(openedBy); }

std::string WorldProgress::Line() const {
  if (!IsOpen()) {
    // "Mission50" gives "Win mission 50 to open"; a name without a mission number gives "Locked".
    const int number = MissionNumberOf(openedBy);
    return number > 0 ? "Win mission " + std::to_string(number) + " to open" : "Locked";
  }
  // Both ends count, so 1 to 50 is 50 missions; a last mission before the first gives 0, not a
  // negative total.
  const std::int32_t missions = std::max<std::int32_t>(0, lastMission - firstMission + 1);
  return std::to_string(MissionsWon()) + "/" + std::to_string(missions) + " won \u00b7 " +
         std::to_string(StarsEarned()) + "/" + std::to_string(missions * kStarsPerMission) + " stars";
}

// Label and lock are each optional.
void WorldProgress::Refresh() {
  if (ProgressText) ProgressText->SetText(Line());
  if (lockIcon) lockIcon->SetActive(!IsOpen());
}

void WorldProgress::Register(Registry& r) {
  r.Class<WorldProgress>("WorldProgress")
      .Field("firstMission", &WorldProgress::firstMission)
      .Field("lastMission", &WorldProgress::lastMission)
      .Field("openedBy", &WorldProgress::openedBy)
      .Field("ProgressText", &WorldProgress::ProgressText)
      .Field("lockIcon", &WorldProgress::lockIcon)
      .ReadOnlyField("open", FieldType::Bool, [](const WorldProgress* w) { return Value{w->IsOpen()}; })
      .ReadOnlyField("missionsWon", FieldType::Int,
                     [](const WorldProgress* w) { return Value{w->MissionsWon()}; })
      .ReadOnlyField("starsEarned", FieldType::Int,
                     [](const WorldProgress* w) { return Value{w->StarsEarned()}; });
}

}  // namespace centurion
