#pragma once
// The one place that builds the registry of a full game: the game's classes and the
// FPS framework's. The program and the test fixtures use it alike.

#include "game/RegisterGame.h"
#include "platform/Registry.h"
#include "runtime/fps/RegisterFramework.h"

namespace centurion {

inline void RegisterEverything(Registry& registry) {
  RegisterGame(registry);
  rt::RegisterFramework(registry);
}

// Built once per process, on first use.
inline const Registry& FullGameRegistry() {
  static const Registry* registry = [] {
    auto* r = new Registry();
    RegisterEverything(*r);
    return r;
  }();
  return *registry;
}

}  // namespace centurion
