#pragma once
// The health pack button of the mission HUD. It shows the packs left and is
// pressable exactly when a pack is left and the player is below full health (100).
// A press heals the player by 100 and spends one pack, saved at once, but only when
// the heal can help: with no pack, no player, a dead player (health below 1) or a
// player already at full health it changes nothing.
//
// The player is looked up through the main camera's camera control on every call,
// since it is created after the HUD may have started; a call that finds none
// changes nothing and logs an error line.

#include "game/mission/CachedText.h"
#include "platform/Component.h"
#include "platform/Fps.h"
#include "platform/HealthPackControl.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace centurion {

class HealthButton_Script : public Component, public HealthPackControl {
 public:
  Button* HealthButton = nullptr;
  Label* RemainingHealthPacks = nullptr;

  void Start() override;
  void Update() override;

  void addhealth();

  // --- HealthPackControl ---
  Button* healthPackButton() const override { return HealthButton; }

  static void Register(Registry& r);

 private:
  // The live player, or nullptr with an error line.
  FpsPlayer* LookUpPlayer();

  FpsPlayer* player_ = nullptr;  // as last looked up; refreshed before every use
  CachedText<std::int32_t> packsText_;
  ShownText shownPacks_;
};

}  // namespace centurion
