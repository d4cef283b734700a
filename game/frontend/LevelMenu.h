#pragma once
// The world and level menu: a map with one button per world, a panel of
// missions per world, and two back buttons (world panel to map, map to the main
// menu).
//
// At start it shows the money (not refreshed while the scene stays), hides the
// world panel's back button and closes both world panels 0.5 s later. Every
// button starts its own waiting routine (world 1 and the back buttons 0.1 s,
// world 2 1.5 s); the view of the routine that resumes last is the one that stays.

#include "platform/Component.h"
#include "platform/Widgets.h"

namespace centurion {

class Registry;

class LevelMenu : public Component {
 public:
  Label* MoneyText = nullptr;
  GameObject* World1Panal = nullptr;
  GameObject* World2Panal = nullptr;
  GameObject* MapPanal = nullptr;
  GameObject* backgroundImage = nullptr;
  GameObject* backButton1 = nullptr;
  GameObject* backButton2 = nullptr;

  void Start() override;

  void World1buttonPressed();
  void World2buttonPressed();
  void BackButtonPressed2();
  void BackButtonPressed1();

  Routine WaittocloseWorldsPanal();
  Routine WorldButton1Wait();
  Routine WorldButton2Wait();
  Routine BackButton2Wait();
  Routine BackButton1Wait();

  static void Register(Registry& r);

 private:
  // Which panels one view shows: map, background, world 1, world 2, back 1, back 2.
  struct View {
    bool map, background, world1, world2, back1, back2;
  };
  void Show(const View& view);
};

}  // namespace centurion
