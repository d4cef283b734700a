#pragma once
// Draws the retained widgets that UiLayout placed, as a player expects them, with
// Dear ImGui's draw lists: images and panels in their colour at their rendered alpha
// (so cross-fades show), labels in their colour, buttons with their image's colour,
// hover and press feedback and a dimmed look when not interactable, sliders with a
// fill and a knob, toggles with a check box, dropdowns with their option and a list
// when opened. Text that does not fit is shrunk, and text too close to its
// background's colour is drawn black or white so it stays readable.
//
// HandleMouse turns the player's mouse into widget input through PlayerActions,
// between frames, like the driver's `press` and `set`: a button clicks on release
// over the button it went down on; a slider follows the drag; a toggle flips; a
// dropdown opens, and a click on one of its options sets it.

#include <imgui.h>

#include "desktop/UiLayout.h"
#include "runtime/World.h"

namespace centurion::desktop {

struct MouseState {
  float x = 0.f, y = 0.f;
  bool down = false;      // held now
  bool pressed = false;   // went down since the last call
  bool released = false;  // went up since the last call
};

class WidgetPainter {
 public:
  explicit WidgetPainter(rt::World& world) : world_(world) {}

  void Draw(const UiLayout& layout, ImDrawList& draw, ImFont* font, const MouseState& mouse);
  // Returns true when the mouse was used by a widget (so the game view ignores it).
  bool HandleMouse(const UiLayout& layout, const MouseState& mouse);

 private:
  void DrawItem(const UiItem& item, ImDrawList& draw, ImFont* font, const MouseState& mouse);
  void DrawText(ImDrawList& draw, ImFont* font, const Rect& r, const std::string& text, float size,
                ImU32 color, TextAlign align) const;
  Rect DropdownOption(const UiItem& item, int index) const;
  bool Live(const rt::Object* object) const { return object && world_.IsLive(object); }

  rt::World& world_;
  rt::Object* pressedOn_ = nullptr;  // the widget the mouse went down on
  rt::Object* dragging_ = nullptr;   // a slider being dragged
  rt::Object* openDropdown_ = nullptr;
};

}  // namespace centurion::desktop
