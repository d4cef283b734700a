#pragma once
// Draws the retained widgets that UiLayout placed in the window's theme (Theme.h),
// with Dear ImGui's draw lists: overlays and fades at their rendered alpha (an
// untinted one shows the generated backdrop), panels as charcoal cards, labels in
// their colour (money with the coin mark), buttons in their style with hover,
// pressed and disabled looks (MenuFocus draws the focus), sliders with a fill and a knob, read-only
// bars without one, toggles with a check box, dropdowns with their option and a list
// when opened, and the layout's titles, captions, stars, reasons and badges. Text
// that does not fit is shrunk, never below the smallest text size.
//
// HandleMouse turns the player's mouse into widget input through PlayerActions,
// between frames, like the driver's `press` and `set`: a button clicks on release
// over the button it went down on; a slider follows the drag; a toggle flips; a
// dropdown opens, and a click on one of its options sets it.

#include <imgui.h>

#include <string>
#include <vector>

#include "desktop/ItemPictures.h"
#include "desktop/ProceduralImages.h"
#include "desktop/UiLayout.h"
#include "desktop/WindowFonts.h"
#include "runtime/World.h"

namespace centurion::desktop {

struct MouseState {
  float x = 0.f, y = 0.f;
  bool down = false;      // held now
  bool pressed = false;   // went down since the last call
  bool released = false;  // went up since the last call
};

// Where an item's words were drawn (after any shrinking to fit), for the layout checks.
struct DrawnText {
  std::string path;  // the item's path (UiItem::Path)
  Rect rect;
};

class WidgetPainter {
 public:
  explicit WidgetPainter(rt::World& world) : world_(world) {}

  void Draw(const UiLayout& layout, ImDrawList& draw, const WindowFonts& fonts, const MouseState& mouse);
  // Returns true when the mouse was used by a widget (so the game view ignores it).
  bool HandleMouse(const UiLayout& layout, const MouseState& mouse);
  // The widget the last HandleMouse pressed, set or opened, or nullptr.
  const rt::Object* lastHit() const { return lastHit_; }
  // The words the last Draw wrote, item by item.
  const std::vector<DrawnText>& drawnText() const { return drawnText_; }
  // Adds to a layout listing (UiLayout::Describe) where each item's words were drawn:
  // "textRect", the box round all of them, and "texts", each of them, where there are
  // several (a shop row's caption and price).
  void AddDrawnText(nlohmann::json& items) const;
  // The pictures of the items, for the HUD too.
  ItemPictures& pictures() { return pictures_; }

 private:
  struct Look;
  void DrawItem(const UiLayout& layout, const UiItem& item, ImDrawList& draw, const MouseState& mouse);
  void DrawImage(const UiItem& item, ImDrawList& draw);
  void DrawDecoration(const UiItem& item, ImDrawList& draw);
  void DrawPlate(const UiItem& item, ImDrawList& draw) const;
  void DrawLoading(const UiItem& item, ImDrawList& draw, float alpha);
  void DrawLogo(const UiItem& item, ImDrawList& draw, const std::string& name, float alpha);
  void DrawLabel(const UiItem& item, ImDrawList& draw);
  void DrawWithUnit(const UiItem& item, ImDrawList& draw, Face face, TextAlign align);
  void DrawHeading(const UiItem& item, ImDrawList& draw);
  void DrawButton(const UiItem& item, ImDrawList& draw, const Look& look);
  // How words too wide for their box fit it: shrunk (never below the smallest text, then
  // on lines), or first on lines at their own size (a long name beside a picture).
  enum class TextFit { Shrink, Wrap };
  Rect DrawButtonPicture(const UiItem& item, ImDrawList& draw, const Look& look, const Rect& r,
                         bool secondLine, TextAlign& align, TextFit& fit);
  Rect DrawRowFacts(const UiItem& item, ImDrawList& draw, const Rect& textRect);
  float RowFactsWidth(const UiItem& item) const;
  Rect PlaceRowFacts(const UiItem& item, ImDrawList& draw, const Rect& r, const Rect& textRect);
  // A button's second line of words (a "line" badge), or nullptr.
  const rt::LabelImpl* LineOf(const UiItem& item) const;
  void DrawSlider(const UiItem& item, ImDrawList& draw, const Look& look);
  void DrawBar(const UiItem& item, ImDrawList& draw);
  void DrawToggle(const UiItem& item, ImDrawList& draw, const Look& look);
  void DrawDropdown(const UiItem& item, ImDrawList& draw, const Look& look);
  void DrawOpenList(const UiItem& item, ImDrawList& draw, const MouseState& mouse);
  void DrawText(ImDrawList& draw, Face face, const Rect& r, const std::string& text, float size, ImU32 color,
                TextAlign align, TextFit fit = TextFit::Shrink);
  // The words on as many lines as the box holds at this size; false (nothing drawn) when
  // they need one line or more lines than that.
  bool DrawLines(ImDrawList& draw, Face face, const Rect& r, const std::string& text, float size, ImU32 color,
                 TextAlign align);
  // Whether the words go on the lines the box holds at this size, none wider than it.
  bool FitsOnLines(Face face, float size, const std::string& text, const Rect& r) const;
  void DrawLine(ImDrawList& draw, Face face, const Rect& r, const std::string& text, ImVec2 extent,
                float size, ImU32 color, TextAlign align);
  std::vector<std::string> WrappedLines(Face face, float size, const std::string& text, float width) const;
  Rect DropdownOption(const UiItem& item, int index) const;
  bool Live(const rt::Object* object) const { return object && world_.IsLive(object); }

  rt::World& world_;
  const UiLayout* layout_ = nullptr;  // the layout being drawn
  const WindowFonts* fonts_ = nullptr;
  const UiItem* drawing_ = nullptr;  // the item being drawn
  std::vector<DrawnText> drawnText_;
  ProceduralImages images_;
  ItemPictures pictures_;
  rt::Object* pressedOn_ = nullptr;  // the widget the mouse went down on
  rt::Object* dragging_ = nullptr;   // a slider being dragged
  rt::Object* openDropdown_ = nullptr;
  const rt::Object* lastHit_ = nullptr;
};

}  // namespace centurion::desktop
