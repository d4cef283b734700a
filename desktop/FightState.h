#pragma once
// What the window shows now, as its input and its drawing both ask: whether the
// mission's arena is shown (the last ArenaScene::Update found a player), whether a
// fight runs in it (the player lives and the game is not paused), and whether that
// fight takes the player's hands (the window's settings screen is closed).

#include "desktop/ArenaScene.h"
#include "desktop/SettingsScreen.h"
#include "runtime/World.h"
#include "runtime/fps/FpsFrameworkImpl.h"

namespace centurion::desktop {

class FightState {
 public:
  FightState(const rt::World& world, const rt::FpsFrameworkImpl& framework, const ArenaScene& arena,
             const SettingsScreen& settings)
      : world_(world), framework_(framework), arena_(arena), settings_(settings) {}

  bool arenaShown() const { return arena_.shown(); }
  bool running() const {
    const FpsPlayer* player = framework_.MainPlayer();
    return arena_.shown() && player && player->health() > 0.f && world_.TimeScale() > 0.f;
  }
  bool takesInput() const { return running() && !settings_.open(); }

 private:
  const rt::World& world_;
  const rt::FpsFrameworkImpl& framework_;
  const ArenaScene& arena_;
  const SettingsScreen& settings_;
};

}  // namespace centurion::desktop
