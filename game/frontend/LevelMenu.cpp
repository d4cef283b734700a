/*
 * Switches the menu between its map and two world panels by turning scene objects on and off. Each
 * button handler only starts a routine; after its wait, the routine either hands a complete View
 * to Show or loads the main menu. Routines already waiting are not cancelled by a later press, so
 * order of resumption decides the result.
 */
#include "game/frontend/LevelMenu.h"

#include <string>

#include "game/state/Variables.h"
#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {
namespace {

constexpr double kCloseWorldsWait = 0.5;
constexpr double kButtonWait = 0.1;
constexpr double kWorld2Wait = 1.5;

// Lets a scene leave any of the objects unassigned: a null one is skipped.
void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void LevelMenu::Start() {
  // Reads the money as it stands now, so the variables must already be loaded when this scene
  // starts.
  if (MoneyText) MoneyText->SetText(std::to_string(Variables::playerMoney));
  SetActive(backButton2, false);
  StartCoroutine(WaittocloseWorldsPanal());
}

void LevelMenu::World1buttonPressed() { StartCoroutine(WorldButton1Wait()); }
void LevelMenu::World2buttonPressed() { StartCoroutine(WorldButton2Wait()); }
void LevelMenu::BackButtonPressed2() { StartCoroutine(BackButton2Wait()); }
void LevelMenu::BackButtonPressed1() { StartCoroutine(BackButton1Wait()); }

// Touches the two world panels alone; map, background and back buttons keep their state.
Routine LevelMenu::WaittocloseWorldsPanal() {
  co_await WaitForSeconds(kCloseWorldsWait);
  SetActive(World1Panal, false);
  SetActive(World2Panal, false);
}

Routine LevelMenu::WorldButton1Wait() {
  co_await WaitForSeconds(kButtonWait);
  Show({.map = false, .background = false, .world1 = true, .world2 = false, .back1 = false, .back2 = true});
}

// The longer wait lets a later press finish first. With world 2 pressed at 0 s and its back button
// at 1.0 s, the map view comes at 1.1 s and world 2 replaces it at 1.5 s.
Routine LevelMenu::WorldButton2Wait() {
  co_await WaitForSeconds(kWorld2Wait);
  Show({.map = false, .background = false, .world1 = false, .world2 = true, .back1 = false, .back2 = true});
}

// Exactly undoes either world view, so one back button serves both panels.
Routine LevelMenu::BackButton2Wait() {
  co_await WaitForSeconds(kButtonWait);
  Show({.map = true, .background = true, .world1 = false, .world2 = false, .back1 = true, .back2 = false});
}

Routine LevelMenu::BackButton1Wait() {
  co_await WaitForSeconds(kButtonWait);
  engine().LoadScene("MainMenu");
}

// Sets all six objects without a wait between them, so no frame shows half a view. Because each
// view names every object, the result does not depend on which view was shown before.
void LevelMenu::Show(const View& view) {
  SetActive(MapPanal, view.map);
  SetActive(backgroundImage, view.background);
  SetActive(World1Panal, view.world1);
  SetActive(World2Panal, view.world2);
  SetActive(backButton1, view.back1);
  SetActive(backButton2, view.back2);
}

void LevelMenu::Register(Registry& r) {
  r.Class<LevelMenu>("LevelMenu")
      .Field("MoneyText", &LevelMenu::MoneyText)
      .Field("World1Panal", &LevelMenu::World1Panal)
      .Field("World2Panal", &LevelMenu::World2Panal)
      .Field("MapPanal", &LevelMenu::MapPanal)
      .Field("backgroundImage", &LevelMenu::backgroundImage)
      .Field("backButton1", &LevelMenu::backButton1)
      .Field("backButton2", &LevelMenu::backButton2)
      .Operation("World1buttonPressed", &LevelMenu::World1buttonPressed)
      .Operation("World2buttonPressed", &LevelMenu::World2buttonPressed)
      .Operation("BackButtonPressed2", &LevelMenu::BackButtonPressed2)
      .Operation("BackButtonPressed1", &LevelMenu::BackButtonPressed1)
      .Operation("WaittocloseWorldsPanal", &LevelMenu::WaittocloseWorldsPanal)
      .Operation("WorldButton1Wait", &LevelMenu::WorldButton1Wait)
      .Operation("WorldButton2Wait", &LevelMenu::WorldButton2Wait)
      .Operation("BackButton2Wait", &LevelMenu::BackButton2Wait)
      .Operation("BackButton1Wait", &LevelMenu::BackButton1Wait);
}

}  // namespace centurion
