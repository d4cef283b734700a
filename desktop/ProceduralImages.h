#pragma once
// Pictures the window makes itself instead of loading art: the menus' backdrop (a
// dark charcoal-to-olive gradient with a faint diagonal hatch, grain and a vignette).
// Made on first use, in the GL context current then, and kept for the window's life.

#include <imgui.h>

namespace centurion::desktop {

class ProceduralImages {
 public:
  ProceduralImages() = default;
  ~ProceduralImages();
  ProceduralImages(const ProceduralImages&) = delete;
  ProceduralImages& operator=(const ProceduralImages&) = delete;

  ImTextureID Backdrop();

 private:
  unsigned backdrop_ = 0;
};

}  // namespace centurion::desktop
