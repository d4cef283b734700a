#pragma once
// The cross-promotion panel: it opens by itself 0.5 s of scaled game time after
// its scene starts (once per scene start, whether or not it was closed before
// then); either game link opens its page in the browser and closes the panel,
// and the close button just closes it.
//
// Keep the component on an object outside the panel: closing the panel must not
// end the routine that opens it.

#include <string>

#include "platform/Component.h"

namespace centurion {

class Registry;

class GameAd_script : public Component {
 public:
  GameObject* adpanal = nullptr;
  std::string GameUrl;
  std::string GameUrl1;

  void Start() override;

  void closeButtonPress();
  void GameButtonPress();
  void GameButtonPress1();

  Routine waittoshowad();

  static void Register(Registry& r);
};

}  // namespace centurion
