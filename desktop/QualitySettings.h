#pragma once
// What each of the engine's six quality levels (0 lowest to 5 highest) means on the
// desktop: the 3D view renders at a fraction of the window's resolution and with a
// number of multisample anti-aliasing samples; the widgets always draw at full
// resolution. Level 2 and up draw the view at the window's own resolution, level 2
// straight onto it (no copy at all), 3 to 5 multisampled and resolved onto it; 0 and
// 1 draw fewer pixels and scale them up. Levels outside 0..5 are clamped, as the
// engine clamps them.

#include <algorithm>

namespace centurion::desktop {

struct QualitySettings {
  float renderScale = 1.f;
  int msaaSamples = 0;

  static QualitySettings ForLevel(int level) {
    static constexpr QualitySettings kLevels[] = {{0.5f, 0}, {0.67f, 0}, {1.f, 0},
                                                  {1.f, 2},  {1.f, 4},   {1.f, 8}};
    return kLevels[std::clamp(level, 0, 5)];
  }
};

}  // namespace centurion::desktop
