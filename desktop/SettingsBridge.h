#pragma once
// The window's own settings between its settings screen and what they change: the
// window (fullscreen, size, vertical sync), the player's look inversion, the camera's
// field of view, the player's volumes, and the store they are kept in. A change from
// the screen, F11 or the start-up is applied at once and saved, and the screen shows
// the values as they are.
//
// The screen opens from the places the layouts mark with a settings opener (the main
// menu, the game's own settings panels), never beneath a modal screen of the game's
// that covers them.

#include "desktop/CameraLens.h"
#include "desktop/DesktopWindow.h"
#include "desktop/FirstPersonController.h"
#include "desktop/PlayerVolumes.h"
#include "desktop/SettingsScreen.h"
#include "desktop/UiLayout.h"
#include "desktop/WindowSettings.h"
#include "platform/PreferenceStore.h"

namespace centurion::desktop {

class SettingsBridge {
 public:
  struct Targets {
    DesktopWindow& window;
    PreferenceStore& store;
    FirstPersonController& player;
    CameraLens& lens;
  };
  // Applies the stored settings to the targets. driven: vsync stays off (the driver
  // paces the frames); useStoredSize: false when the command line gave the size.
  SettingsBridge(Targets targets, const Registry& registry, bool driven, bool useStoredSize);

  SettingsValues Current() const;
  void Apply(const SettingsValues& values);
  void ToggleFullscreen();
  // Opens the screen on the values as they are now.
  void Open();
  bool open() const { return screen_.open(); }
  // Whether the screen can be opened here: an opener is on the screen in front.
  static bool OpenerShown(const UiLayout& layout);
  // Draws the screen, or its opener where the layout shows one, into the open ImGui
  // frame of a w x h window; its text grows with the safe area's density; touch: the
  // touch controls are on.
  void Draw(float w, float h, const UiLayout& layout, float dpi, const WindowFonts& fonts, bool touch);

  SettingsScreen& screen() { return screen_; }
  const SettingsScreen& screen() const { return screen_; }
  const WindowSettings& window() const { return settings_; }
  const PlayerVolumes& volumes() const { return volumes_; }

 private:
  void TellScreen();

  Targets targets_;
  bool driven_;
  WindowSettings settings_;
  PlayerVolumes volumes_;
  SettingsScreen screen_;
};

}  // namespace centurion::desktop
