#pragma once
// How far the player is in one world of missions, for the map and the world buttons:
// the missions of the world that are won, the stars earned of three a mission, and
// whether the world is open (the mission that opens it is won; a world without one is
// always open). Its line reads "12/50 won · 30/150 stars", or, while the world is
// closed, "Win mission 50 to open"; its lock shows while it is closed. Read from the
// level service's progress profile each time the object becomes active, as the mission
// buttons are, so it stands as the profile does when the screen shows.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Widgets.h"

namespace centurion {

class Registry;

class WorldProgress : public Component {
 public:
  std::int32_t firstMission = 1;
  std::int32_t lastMission = 50;
  // The level whose completion opens the world; empty: always open.
  std::string openedBy;
  Label* ProgressText = nullptr;
  // Shown while the world is closed.
  GameObject* lockIcon = nullptr;

  void OnEnable() override;

  std::int32_t MissionsWon() const;
  std::int32_t StarsEarned() const;
  bool IsOpen() const;
  // The words of the line, as they stand now.
  std::string Line() const;

  static void Register(Registry& r);

 private:
  void Refresh();
};

}  // namespace centurion
