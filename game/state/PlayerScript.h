#pragma once
// Sample screen of the whole-set save: shows and edits the player profile in the
// immediate-mode GUI, grants experience per killed monster, and saves and loads
// the player variables as a whole set. It keeps no state of its own.

#include "platform/Component.h"

namespace centurion {

class Registry;

class PlayerScript : public Component {
 public:
  void Start() override;
  void OnGUI() override;
  bool DrawsGui() const override { return true; }

  // Random experience; a level-up is saved at once.
  void KillMonster();

  static void Register(Registry& r);
};

}  // namespace centurion
