#pragma once
// Where game code finds the platform's services. The platform fills these in
// before any scene is loaded and keeps them for the whole run. They belong to the
// game thread that set them up, so games on several threads stay apart.

#include <string_view>

#include "platform/AdsService.h"
#include "platform/Engine.h"
#include "platform/Fps.h"
#include "platform/Gui.h"
#include "platform/LevelService.h"
#include "platform/PreferenceStore.h"

namespace centurion {

class FpsFramework;

struct Services {
  Engine* engine = nullptr;
  PreferenceStore* prefs = nullptr;
  LevelService* levels = nullptr;
  AdsService* ads = nullptr;
  FpsFramework* fps = nullptr;
  Gui* gui = nullptr;
};

inline Services& services() {
  thread_local Services instance;
  return instance;
}

inline Engine& engine() { return *services().engine; }
inline PreferenceStore& prefs() { return *services().prefs; }
inline LevelService& levels() { return *services().levels; }
inline AdsService& ads() { return *services().ads; }
inline FpsFramework& fps() { return *services().fps; }
inline Gui& gui() { return *services().gui; }

inline void LogInfo(std::string_view text) { engine().Log(LogLevel::Info, text); }
inline void LogWarning(std::string_view text) { engine().Log(LogLevel::Warning, text); }
inline void LogError(std::string_view text) { engine().Log(LogLevel::Error, text); }

}  // namespace centurion
