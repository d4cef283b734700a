#pragma once
// Pictures of what the player buys, made from each item's own 3D model (ItemModels.h):
// every item is drawn once, off screen, by the arena's box renderer (4x multisampled,
// lit from above the viewer, on a clear background) into one mipmapped texture the
// first time a picture is asked for, in the GL context current then, and kept for the
// window's life. A gun is seen from its right side, its muzzle to the right; a gear
// item from the front. The shop's list and detail panel, the weapon screen, the
// inventory and the HUD's ammo panel all draw from it.

#include <imgui.h>

#include <string_view>
#include <vector>

#include "desktop/LayoutSpec.h"

namespace centurion::desktop {

class ItemPictures {
 public:
  ItemPictures() = default;
  ~ItemPictures();
  ItemPictures(const ItemPictures&) = delete;
  ItemPictures& operator=(const ItemPictures&) = delete;

  // Whether the item has a picture (ItemModels' names).
  static bool Has(std::string_view name);
  // Draws the item's picture as large as it fits in the rect, centred, keeping its
  // shape; a locked item is drawn dark, as a silhouette. Returns where it drew (empty
  // for an item without a picture).
  Rect Draw(ImDrawList& draw, std::string_view name, const Rect& r, float alpha, bool locked = false);
  // Width over height of every picture.
  static constexpr float kAspect = 1.6f;

 private:
  void Make();

  unsigned texture_ = 0;
  bool made_ = false;
  int columns_ = 1, rows_ = 1;
};

}  // namespace centurion::desktop
