/*
 * Loads the unnumbered save at start, then draws the profile and handles the three buttons on each
 * GUI pass. Rows come before buttons, so the effect of a press shows in the rows of the next pass.
 */
#include "game/state/PlayerScript.h"

#include "game/state/ProfileScreen.h"
#include "game/state/SavedVariables.h"
#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {

void PlayerScript::Start() { SavedVariables::Load(); }

void PlayerScript::OnGUI() {
  profile_screen::DrawProfileRows();
  Gui& ui = gui();
  if (ui.Button("Kill Monster")) KillMonster();
  if (ui.Button("Load")) SavedVariables::Load();
  if (ui.Button("Save")) SavedVariables::SaveVariables();
}

void PlayerScript::KillMonster() {
  if (profile_screen::GrantKillExperience()) SavedVariables::SaveVariables();
}

void PlayerScript::Register(Registry& r) {
  r.Class<PlayerScript>("PlayerScript").Operation("KillMonster", &PlayerScript::KillMonster);
}

}  // namespace centurion
