#pragma once
// The control that spends one of the player's health packs, as the game's mission HUD
// shows it. A platform with its own key or button for a health pack presses this
// control as the player would, so the game's rules for the press hold for both.

#include "platform/Widgets.h"

namespace centurion {

class HealthPackControl {
 public:
  virtual ~HealthPackControl() = default;
  // The button a player presses to use a pack, or nullptr where the HUD has none.
  virtual Button* healthPackButton() const = 0;
};

}  // namespace centurion
