#pragma once
// Where every visible widget of the loaded scenes goes on the window, rebuilt each
// frame from the objects that are active in the hierarchy (so panels appear and
// disappear with the game's SetActive).
//
// Objects with a layout (LayoutSource) take their rect from it, and their children
// are placed inside that rect. Objects without one are placed by the automatic
// layout, so nothing overlaps unreadably: rows stacked top to bottom in columns,
// wrapping into the next column; six or more sibling buttons form a grid; an image
// with widgets below it is a panel behind them; an image named like an overlay
// ("fade", "overlay", "background", "flash", "blood") covers its parent's rect.
// A button, toggle, slider or dropdown takes the labels and images below it as its
// own caption and look, as a player sees them. Items are in drawing order (later on
// top), which is the scene's file order.

#include <string>
#include <vector>

#include "desktop/LayoutSource.h"
#include "desktop/LayoutSpec.h"
#include "runtime/Object.h"
#include "runtime/World.h"

namespace centurion::desktop {

// An image named like a star ("Star1"): drawn as a star, side by side with its siblings.
bool IsStar(const rt::Object& object);

enum class UiKind { Panel, Overlay, Image, Label, Button, Slider, Toggle, Dropdown };

struct UiItem {
  rt::Object* object = nullptr;
  UiKind kind = UiKind::Label;
  Rect rect;
  // Buttons, toggles, dropdowns: the text of the first label at or below the object.
  std::string caption;
  const rt::LabelImpl* captionLabel = nullptr;
  float fontPx = 22.f;
  TextAlign align = TextAlign::Default;
  bool automatic = true;  // placed by the automatic layout
};

class UiLayout {
 public:
  void Build(rt::World& world, const LayoutSource& layouts, float width, float height);
  const std::vector<UiItem>& items() const { return items_; }
  // The topmost item under the point that a click reaches: an interactive widget,
  // or nullptr when nothing is there or a visible overlay covers the point.
  const UiItem* HitTest(float x, float y) const;
  // The items as a JSON array of {path, kind, rect [x,y,w,h], text} (for QA checks).
  std::string Describe() const;
  static const char* KindName(UiKind kind);

 private:
  struct Flow {
    Rect area;
    float scale = 1.f;
    float x = 0.f, y = 0.f, top = 0.f;
    float columnWidth = 0.f;
    bool wantGrid = false;  // the next interactive item is a grid cell
    bool grid = false;      // a grid of cells is open
    float cellX = 0.f, rowTop = 0.f, rowBottom = 0.f;
    Rect Next(float height);
    Rect NextCell(float width, float height);
    void EndGrid();
  };

  void Place(rt::Object& object, Flow& flow, const Rect& parentRect);
  void PlaceChildren(rt::Object& object, Flow& flow, const Rect& parentRect);
  bool IsInteractive(const rt::Object& object) const;
  bool HasDrawableBelow(const rt::Object& object) const;

  const LayoutSource* layouts_ = nullptr;
  float scale_ = 1.f;
  std::vector<UiItem> items_;
};

}  // namespace centurion::desktop
