#pragma once
// The first run's welcome, kept true while the player shops: each frame its words are
// the designer's, with "{money}", "{packs}" and "{grenades}" standing for what the
// player holds now ("Welcome, soldier! 10000 coins, ..." becomes "... 7500 coins, ..."
// after a purchase). Which objects show it, and when, stays the main menu's (the first
// run activates it).

#include <array>
#include <cstdint>
#include <string>

#include "game/mission/CachedText.h"
#include "platform/Component.h"
#include "platform/Widgets.h"

namespace centurion {

class Registry;

class WelcomeLine : public Component {
 public:
  std::string words;
  Label* text = nullptr;

  void Update() override;

  // The words with the player's holdings in their places.
  std::string Filled() const;

  static void Register(Registry& r);

 private:
  // The words are filled in again only when they or the holdings changed.
  std::string wordsFilled_;
  CachedText<std::array<std::int32_t, 3>> filled_;
  ShownText shown_;
};

}  // namespace centurion
