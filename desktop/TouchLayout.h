#pragma once
// Where the touch controls of a mission sit: read from data/touch/controls.json, in
// the reference pixels of the scene layouts (LayoutSpec), each control with a caption:
//
//   {"stick": {"radius": 90},
//    "controls": {"Fire": {"text": "Fire", "anchor": "bottomRight", "rect": [...]}}}
//
// Arrange places them inside the screen's safe area at the UI scale, and grows a
// control that would be too small for a thumb to the minimum size around its centre,
// then keeps it inside the safe area. A missing or broken file is one warning line;
// the built-in layout is used then.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/LayoutSpec.h"

namespace centurion::desktop {

struct TouchControl {
  std::string name;   // Fire, Grenade, HealthPack, and Pause where the layout has one
  std::string label;  // the caption drawn on it
  LayoutSpec spec;
  Rect rect;  // in window pixels, after Arrange
};

class TouchLayout {
 public:
  using WarningLog = std::function<void(std::string_view)>;
  // The built-in layout.
  TouchLayout();
  static TouchLayout Read(const std::string& file, const WarningLog& warn);

  // Places the controls inside safeArea at scale; no control is under minSidePx.
  // keepClear: what the controls must not cover (the HUD's ammo counter); a control
  // that would is lifted above it, and above any control placed before it.
  void Arrange(const Rect& safeArea, float scale, float minSidePx, const std::vector<Rect>& keepClear = {});
  const std::vector<TouchControl>& controls() const { return controls_; }
  // The caption's text height on a control: a quarter of its height, narrower for a
  // long caption, never under 14 px.
  static float LabelPx(const TouchControl& control);
  // The move stick's reach in window pixels (after Arrange).
  float stickRadius() const { return stickRadius_; }

 private:
  bool Parse(const nlohmann::json& doc, std::string* error);

  std::vector<TouchControl> controls_;
  float stickReference_ = 90.f;
  float stickRadius_ = 90.f;
};

}  // namespace centurion::desktop
