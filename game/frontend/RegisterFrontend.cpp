/*
 * Enters the menu, settings, splash and music components in the given registry, one Register call
 * per class, and passes the group's static reset on to the background music.
 */
#include "game/frontend/BackGrounddSound_Script.h"
#include "game/frontend/ClickSound.h"
#include "game/frontend/LevelMenu.h"
#include "game/frontend/MainMenuManager.h"
#include "game/frontend/MissionButton.h"
#include "game/frontend/Setting_script.h"
#include "game/frontend/SplashScreen.h"
#include "game/frontend/WelcomeLine.h"
#include "game/frontend/WorldProgress.h"
#include "platform/Registry.h"

namespace centurion {

void RegisterFrontend(Registry& registry) {
  Setting_script::Register(registry);
  MainMenuManager::Register(registry);
  SplashScreen::Register(registry);
  LevelMenu::Register(registry);
  MissionButton::Register(registry);
  WorldProgress::Register(registry);
  WelcomeLine::Register(registry);
  BackGrounddSound_Script::Register(registry);
  ClickSound::Register(registry);
}

// The surviving music object is held in thread_local statics, so the reset concerns the calling
// thread's copy.
void ResetFrontendStatics() { BackGrounddSound_Script::ResetStatics(); }

}  // namespace centurion
