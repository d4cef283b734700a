/*
 * Draws the slot save screen and routes its buttons to saves and loads. Every path goes through
 * SlotIndex, which parses the typed text anew, so a changed number takes effect at the next press
 * without a separate confirm step.
 */
#include "game/state/MultiIndexSaving.h"

#include "game/state/ProfileScreen.h"
#include "game/state/SavedVariables.h"
#include "game/state/WholeNumber.h"
#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {

// With the initial text "0" this loads slot 0.
void MultiIndexSaving::Start() { LoadFromSlot(); }

void MultiIndexSaving::OnGUI() {
  Gui& ui = gui();
  ui.BeginHorizontal();
  ui.Label("Load From Index: ");
  // The field's result is stored back on each pass, otherwise typed characters would be lost.
  indexSaveSlot = ui.TextField(indexSaveSlot);
  ui.EndHorizontal();
  profile_screen::DrawProfileRows();
  if (ui.Button("Kill Monster")) KillMonster();
  if (ui.Button("Save")) SaveToSlot();
  if (ui.Button("Load")) LoadFromSlot();
}

void MultiIndexSaving::KillMonster() {
  // Experience gained without a level-up stays in memory until a later save.
  if (profile_screen::GrantKillExperience()) SaveToSlot();
}

std::optional<std::int32_t> MultiIndexSaving::SlotIndex() const {
  std::optional<std::int32_t> index = ParseWholeNumber(indexSaveSlot);
  if (!index) LogError("save slot \"" + indexSaveSlot + "\" is not a whole number");
  return index;
}

void MultiIndexSaving::SaveToSlot() const {
  if (const auto index = SlotIndex()) SavedVariables::SaveVariables(*index);
}

void MultiIndexSaving::LoadFromSlot() const {
  if (const auto index = SlotIndex()) SavedVariables::Load(*index);
}

void MultiIndexSaving::Register(Registry& r) {
  r.Class<MultiIndexSaving>("MultiIndexSaving")
      .Field("indexSaveSlot", &MultiIndexSaving::indexSaveSlot)
      .Operation("KillMonster", &MultiIndexSaving::KillMonster);
}

}  // namespace centurion
