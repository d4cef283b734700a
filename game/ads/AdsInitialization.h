#pragma once
// Starts the ads service with the game's identifier when its scene starts, once
// per run of the application: a later start of such a scene finds the service
// initialised and does nothing. The identifier is never logged.

#include <string>

#include "platform/Component.h"

namespace centurion {

class Registry;

class AdsInitialization : public Component {
 public:
  std::string Initialization_ID;

  void Start() override;

  static void Register(Registry& registry);
};

}  // namespace centurion
