/*
 * Spends health packs from Variables::totalHealthPacks to heal the player. Update refreshes the
 * button and the count each frame, while addhealth checks packs and health again for itself before
 * it heals, lowers the count and saves. Start, Update and addhealth all reach the player through
 * LookUpPlayer.
 */
#include "game/aids/HealthButton_Script.h"

#include <string>

#include "game/state/Saturating.h"
#include "game/state/SavedVariables.h"
#include "game/state/Variables.h"
#include "platform/Services.h"

namespace centurion {
namespace {

constexpr float kFullHealth = 100.f;
constexpr float kPackHeal = 100.f;

}  // namespace

FpsPlayer* HealthButton_Script::LookUpPlayer() {
  CameraControl* camera = services().fps ? fps().MainCameraControl() : nullptr;
  // Overwritten even when the lookup fails, so no pointer to an earlier player is left behind.
  player_ = camera ? camera->player() : nullptr;
  if (!player_) LogError("HealthButton_Script: no player found through the main camera");
  return player_;
}

void HealthButton_Script::Start() {
  if (!LookUpPlayer()) return;
  // Looks at the packs alone; Update adds the health condition on its first run with a player.
  if (HealthButton) HealthButton->SetInteractable(Variables::totalHealthPacks > 0);
}

void HealthButton_Script::Update() {
  FpsPlayer* player = LookUpPlayer();
  // Without a player the button and the label keep their last state.
  if (!player) return;
  if (HealthButton)
    HealthButton->SetInteractable(Variables::totalHealthPacks >= 1 && player->health() < kFullHealth);
  shownPacks_.Show(RemainingHealthPacks, packsText_.For(Variables::totalHealthPacks, [] {
    return std::to_string(Variables::totalHealthPacks);
  }));
}

void HealthButton_Script::addhealth() {
  // The button's state is a frame old; a pack is spent only where it heals.
  if (Variables::totalHealthPacks < 1) return;
  FpsPlayer* player = LookUpPlayer();
  if (!player || player->health() < 1.f || player->health() >= player->maxHealth()) return;
  player->HealPlayer(kPackHeal, false);
  Variables::totalHealthPacks = SaturatingSub(Variables::totalHealthPacks, 1);
  // Comes after the count is lowered, so that the store receives the spent pack.
  SavedVariables::SaveVariables();
}

void HealthButton_Script::Register(Registry& r) {
  r.Class<HealthButton_Script>("HealthButton_Script")
      .Field("HealthButton", &HealthButton_Script::HealthButton)
      .Field("RemainingHealthPacks", &HealthButton_Script::RemainingHealthPacks)
      .Operation("addhealth", &HealthButton_Script::addhealth);
}

}  // namespace centurion
