#pragma once
// One mission of a world panel in the level menu.
//
// The button opens once the previous mission is completed (a mission without a
// previous one is always open); its star icons show the level service's star
// flags. Both are read each time the button becomes active, so they follow the
// progress profile as it stands when the panel is shown. A press loads the
// mission by its level name through the level service.

#include <string>
#include <vector>

#include "platform/Component.h"

namespace centurion {

class Registry;

class MissionButton : public Component {
 public:
  std::string levelName;
  // Empty: always open.
  std::string previousLevel;
  // Shown for the flags "star_1" to "star_3", in that order.
  std::vector<GameObject*> starIcons;
  // Shown while the mission is locked.
  GameObject* lockIcon = nullptr;

  void Awake() override;
  void OnEnable() override;

  // Loads the mission, when it is open.
  void LoadMission();

  bool IsOpen() const;

  static void Register(Registry& r);

 private:
  void Refresh();
};

}  // namespace centurion
