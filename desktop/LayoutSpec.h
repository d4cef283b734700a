#pragma once
// The "layout" key of scene objects: where a widget sits on a screen.
//
//   "layout": {"anchor": "topRight", "rect": [-210, 10, 200, 40],
//              "font": 28, "align": "right"}
//
// Units are pixels of a 1280x720 reference screen; the window scales them by
// min(width/1280, height/720), so the layout keeps its proportions and never
// leaves the window on a wider or taller screen.
// - "anchor": the point of the parent's rectangle the rect is measured from:
//   "topLeft" (default), "top", "topRight", "left", "center", "right",
//   "bottomLeft", "bottom", "bottomRight"; the rect's [x, y] is the offset of its
//   top-left corner from that point (y grows downwards), [w, h] its size.
//   "stretch": the rect is [left, top, right, bottom] insets from the parent's edges
//   (all 0: the parent's whole rectangle).
// - The parent's rectangle is that of the nearest ancestor with a layout, else the window.
// - "font": text height in reference pixels (default 22); "align": "left", "center"
//   or "right" (default: centred on buttons, left on labels).
// - "hidden": true keeps the object out of the picture (its children too).
// Objects without a layout are placed by the automatic layout (UiLayout.h).

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace centurion::desktop {

struct Rect {
  float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
  bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

enum class TextAlign { Default, Left, Center, Right };

struct LayoutSpec {
  static constexpr float kReferenceWidth = 1280.f;
  static constexpr float kReferenceHeight = 720.f;

  std::string anchor = "topLeft";
  float rect[4] = {0.f, 0.f, 0.f, 0.f};
  float font = 22.f;
  TextAlign align = TextAlign::Default;
  bool hidden = false;

  // Reads a layout value; nullopt (with a reason) when it is not a valid layout.
  static std::optional<LayoutSpec> Parse(const nlohmann::json& value, std::string* error);
  // The rect in window pixels inside parent, at the window's scale.
  Rect Resolve(const Rect& parent, float scale) const;
  // The window's scale for the reference screen.
  static float ScaleFor(float width, float height);
};

}  // namespace centurion::desktop
