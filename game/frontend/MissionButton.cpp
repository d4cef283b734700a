/*
 * Links a menu button to one mission and decides from the level service whether it may be loaded.
 * Awake attaches the press listener, and OnEnable refreshes the button, lock and stars from stored
 * progress. IsOpen is shared by the display and the press, so both follow the same rule.
 */
#include "game/frontend/MissionButton.h"

#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {

void MissionButton::Awake() {
  if (Button* button = gameObject().button()) button->AddListener(lifeToken(), [this] { LoadMission(); });
}

void MissionButton::OnEnable() { Refresh(); }

void MissionButton::LoadMission() {
  // Checked again at the press, because the button's state dates from the last time it was
  // enabled. A button without a level name does nothing.
  if (levelName.empty() || !IsOpen()) return;
  levels().LoadLevel(levelName);
}

bool MissionButton::IsOpen() const { return previousLevel.empty() || levels().IsCompleted(previousLevel); }

void MissionButton::Refresh() {
  const bool open = IsOpen();
  if (Button* button = gameObject().button()) button->SetInteractable(open);
  if (lockIcon) lockIcon->SetActive(!open);
  for (std::size_t i = 0; i < starIcons.size(); ++i) {
    // Element 0 shows "star_1", element 2 shows "star_3". An empty entry is skipped but still uses
    // up its number.
    if (starIcons[i]) starIcons[i]->SetActive(levels().LevelFlag(levelName, "star_" + std::to_string(i + 1)));
  }
}

void MissionButton::Register(Registry& r) {
  r.Class<MissionButton>("MissionButton")
      .Field("levelName", &MissionButton::levelName)
      .Field("previousLevel", &MissionButton::previousLevel)
      .Field("starIcons", &MissionButton::starIcons)
      .Field("lockIcon", &MissionButton::lockIcon)
      .ReadOnlyField("open", FieldType::Bool, [](const MissionButton* b) { return Value{b->IsOpen()}; })
      .Operation("LoadMission", &MissionButton::LoadMission);
}

}  // namespace centurion
