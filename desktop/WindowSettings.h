#pragma once
// The window's own settings, kept in the player's preference store next to the
// game's keys but under keys of their own ("window." and a name), so the game never
// reads or overwrites them: fullscreen, the windowed size, vertical sync, the field
// of view and up-and-down look inversion. A missing or out-of-range entry reads as
// its default (or the nearest allowed value), so an old or hand-edited store starts.
//
// The two volumes are not here: they are the player's own variables (music and
// effects volume), stored with the rest of them by the game's save (PlayerVolumes).

#include <array>
#include <string_view>

#include "platform/PreferenceStore.h"

namespace centurion::desktop {

struct WindowSize {
  int width = 1280;
  int height = 720;
  bool operator==(const WindowSize&) const = default;
};

struct WindowSettings {
  static constexpr std::string_view kFullscreenKey = "window.fullscreen";
  static constexpr std::string_view kWidthKey = "window.width";
  static constexpr std::string_view kHeightKey = "window.height";
  static constexpr std::string_view kVsyncKey = "window.vsync";
  static constexpr std::string_view kFieldOfViewKey = "window.fieldOfView";
  static constexpr std::string_view kInvertLookKey = "window.invertLook";

  static constexpr float kMinFieldOfView = 50.f, kMaxFieldOfView = 100.f, kDefaultFieldOfView = 65.f;
  static constexpr WindowSize kMinSize{640, 480}, kMaxSize{7680, 4320};
  // The windowed sizes the settings screen offers, smallest first.
  static constexpr std::array<WindowSize, 7> kSizes{
      {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}}};

  bool fullscreen = false;
  WindowSize size{};
  bool vsync = true;
  float fieldOfView = kDefaultFieldOfView;  // vertical, in degrees
  bool invertLook = false;
  // Whether the store held a window size (the command line's size wins otherwise).
  bool sizeStored = false;

  static WindowSettings Load(const PreferenceStore& store);
  void Save(PreferenceStore& store) const;
  bool operator==(const WindowSettings&) const = default;
};

}  // namespace centurion::desktop
