/*
 * Copies the window's settings between the struct and the preference store. Load starts from the
 * struct's defaults and replaces them key by key, so an empty store still gives a complete result.
 */
#include "desktop/WindowSettings.h"

#include <algorithm>
#include <cmath>

namespace centurion::desktop {

WindowSettings WindowSettings::Load(const PreferenceStore& store) {
  WindowSettings s;
  s.fullscreen = store.GetInt(kFullscreenKey, 0) != 0;
  s.vsync = store.GetInt(kVsyncKey, 1) != 0;
  s.invertLook = store.GetInt(kInvertLookKey, 0) != 0;
  const float fov = store.GetFloat(kFieldOfViewKey, kDefaultFieldOfView);
  // std::clamp would let a NaN through, so a non-finite value is replaced before it can reach the
  // camera.
  s.fieldOfView =
      std::isfinite(fov) ? std::clamp(fov, kMinFieldOfView, kMaxFieldOfView) : kDefaultFieldOfView;
  const int w = store.GetInt(kWidthKey, 0), h = store.GetInt(kHeightKey, 0);
  // Both halves must be positive: 300 by 9000 becomes 640 by 4320, while a width without a height
  // leaves 1280 by 720.
  if (w > 0 && h > 0) {
    s.size = {std::clamp(w, kMinSize.width, kMaxSize.width), std::clamp(h, kMinSize.height, kMaxSize.height)};
    s.sizeStored = true;
  }
  return s;
}

void WindowSettings::Save(PreferenceStore& store) const {
  store.SetInt(kFullscreenKey, fullscreen ? 1 : 0);
  store.SetInt(kVsyncKey, vsync ? 1 : 0);
  store.SetInt(kInvertLookKey, invertLook ? 1 : 0);
  store.SetFloat(kFieldOfViewKey, fieldOfView);
  // Without this check, saving another setting would store the default size, and the next Load
  // would report it as a stored one.
  if (sizeStored) {
    store.SetInt(kWidthKey, size.width);
    store.SetInt(kHeightKey, size.height);
  }
}

}  // namespace centurion::desktop
