#pragma once
// The one place that builds the registry of a full game: the game's classes and the
// FPS framework's. The program and the test fixtures use it alike.

#include <memory>

#include "game/RegisterGame.h"
#include "platform/Registry.h"
#include "runtime/fps/RegisterFramework.h"

namespace centurion {

inline void RegisterEverything(Registry& registry) {
  RegisterGame(registry);
  rt::RegisterFramework(registry);
}

// Built once per thread, on first use: the static fields it binds are the
// thread's own game state.
inline const Registry& FullGameRegistry() {
  thread_local const std::unique_ptr<Registry> registry = [] {
    auto r = std::make_unique<Registry>();
    RegisterEverything(*r);
    return r;
  }();
  return *registry;
}

}  // namespace centurion
