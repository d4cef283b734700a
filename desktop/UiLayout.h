#pragma once
// Where every visible widget of the loaded scenes goes on the window, rebuilt each
// frame from the objects that are active in the hierarchy (so panels appear and
// disappear with the game's SetActive).
//
// Objects with a layout (LayoutSource) take their rect from it, and their children
// are placed inside that rect. Objects without one are placed by the automatic
// layout, so nothing overlaps unreadably: rows stacked top to bottom in columns,
// wrapping into the next column; six or more sibling buttons form a grid; an image
// with widgets below it is a panel behind them. What a widget is beyond its kind
// comes from its layout only (the keys are listed in LayoutSpec.h).
// A button, toggle, slider or dropdown takes the labels and images below it as its
// own caption and look, as a player sees them (without a label: the layout's "text";
// an object's name is never shown); further labels below a button are its badges (a
// count). Items are in drawing order (later on top): the scene's file order, with
// modal screens after everything else, each behind its dimmed backdrop.

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/LayoutSource.h"
#include "desktop/LayoutSpec.h"
#include "desktop/WindowFonts.h"
#include "runtime/Object.h"
#include "runtime/World.h"

namespace centurion::desktop {

enum class UiKind {
  Panel,
  Overlay,
  Image,
  Label,
  Button,
  Slider,
  Bar,  // a slider that only shows a value (health)
  Toggle,
  Dropdown,
  // Drawn for a widget by its layout, not objects of their own:
  Backdrop,  // the dim layer behind a modal screen
  Title,
  Caption,
  Stars,
  Reason,  // why a button cannot be pressed now
  Badge,   // a count on a button
};

// Backdrop and the kinds after it: drawn for a widget by its layout.
inline bool IsDecoration(UiKind kind) { return kind >= UiKind::Backdrop; }

struct UiItem {
  rt::Object* object = nullptr;
  UiKind kind = UiKind::Label;
  Rect rect;
  // Buttons, toggles, dropdowns: the text of the first label at or below the object;
  // the drawn words of titles, captions, reasons and badges.
  std::string caption;
  const rt::LabelImpl* captionLabel = nullptr;
  const LayoutSpec* spec = nullptr;
  float fontPx = 22.f;
  TextAlign align = TextAlign::Default;
  bool automatic = true;  // placed by the automatic layout
  int band = 0;           // how many modal screens hold it
  bool inert = false;     // beneath the top-most modal screen
  int layer = 0;          // how many modal backdrops are drawn below it
  int litStars = 0;       // Stars: how many are lit
  float progress = 0.f;   // a loading bar: how full, 0..1
  // A row of a shop's list: the item's price, whether it is owned, how many are had
  // (-1: not shown).
  std::int32_t price = -1, count = -1;
  bool owned = false;
  Rect plate;  // a backplate drawn first, behind the item (empty: none)
  // Whether a click, a tap or the menu focus can use it now: a widget a player uses
  // (rt::PlayerCanUseWidget) that no modal screen covers. The one rule of the window's
  // hit test, focus and looks.
  bool TakesInput() const;
  std::string Path() const;  // the object's path; decorations add "#kind"
};

class UiLayout {
 public:
  // The smallest text the window draws, in pixels.
  static constexpr float kMinFontPx = 14.f;

  void Build(rt::World& world, const LayoutSource& layouts, float width, float height);
  // Margins at the window's edges that hold nothing (a phone's notch, its rounded
  // corners), in window pixels: the screens are laid out and scaled in the rest, and
  // only the modal backdrops still cover the whole window.
  void SetSafeInsets(const Rect& insets) { insets_ = insets; }
  // The screen's density in dots per inch (0: unknown); text grows with it
  // (LayoutSpec::TextScaleFor).
  void SetDensity(float dpi) { dpi_ = dpi; }
  // While the touch controls show, the fight's buttons marked "thumb" grow around
  // their centres to a thumb's size (LayoutSpec::ThumbPx), like the controls.
  void SetThumbSized(bool thumbSized) { thumbSized_ = thumbSized; }
  // A touch screen: every control grows around its centre to a thumb's size, and no
  // button names a key.
  void SetTouch(bool touch) { touch_ = touch; }
  // Measures words as the painter writes them (the window's faces); without it the
  // layout estimates their width.
  using TextMeasure = std::function<float(Face face, float px, std::string_view text)>;
  void SetTextMeasure(TextMeasure measure) { measure_ = std::move(measure); }
  float TextWidth(Face face, float px, std::string_view text) const;
  // The face a label's words are written in (the painter's and the measure's).
  static Face LabelFace(const LayoutSpec* spec);
  // A rect of the window's own (a readout it draws) placed as a widget of the layout
  // is: in the safe area at the scale, widened to minWidth where it grows, after the
  // widget it follows.
  Rect PlaceLoose(const LayoutSpec& spec, float minWidth) const;
  // What the platform can do beyond the game's own screens ("rating": a store's rating,
  // "sharing": a share sheet); a layout that "needs" one is left out without it.
  void SetPlatformFeatures(std::vector<std::string> features) { features_ = std::move(features); }
  // The window less the safe insets, as of the last Build.
  const Rect& safeArea() const { return safe_; }
  const std::vector<UiItem>& items() const { return items_; }
  // Whether a modal screen shows (its backdrop is drawn).
  bool ModalShown() const;
  // The topmost item under the point that a click reaches: an interactive widget,
  // or nullptr when nothing is there, or a visible overlay or a modal's backdrop
  // covers the point.
  const UiItem* HitTest(float x, float y) const;
  // The item drawn for an object (not a decoration), or nullptr.
  const UiItem* Find(const rt::Object* object) const;
  const UiItem* FindPath(const std::string& path) const;
  // How an image is drawn as a badge of its parent, as the parent's layout says
  // ("badges"): a star slot (stars stand side by side), a lock, or none.
  Badge BadgeOf(const rt::Object& object) const;
  // The items as a JSON array of {path, kind, rect [x,y,w,h], text, font, input, auto}.
  nlohmann::json Describe() const;
  static const char* KindName(UiKind kind);
  // The text height of a layout font size at the window's text scale.
  float FontPx(float referencePx) const;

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
  void AddCaptionRow(UiItem& item);
  void AddKeyHint(UiItem& item, const LayoutSpec& spec) const;
  float WordsWidth(const UiItem& item, const LayoutSpec& spec) const;
  void Widen(Rect& rect, Rect& plate, float width, const LayoutSpec& spec) const;
  std::optional<Rect> Footprint(const std::string& path) const;
  void Follow(Rect& rect, Rect& plate, const std::string& path) const;
  void AddReason(const UiItem& item);
  void PlaceInside(rt::Object& object, const Rect* content, Flow& flow, const Rect& parentRect);
  void PlaceChildren(rt::Object& object, Flow& flow, const Rect& parentRect);
  Rect EdgeToEdge(const Rect& parentRect) const;
  Rect GrownToThumb(const Rect& rect) const;
  void PlaceAutomatic(UiItem& item, Flow& flow, const Rect& parentRect) const;
  void WrapPanel(std::size_t index);
  void WrapCard(std::size_t index);
  void AddDecorations(const UiItem& item, Rect& contentRect);
  void AddBadges(const UiItem& item);
  void Finish();
  void LeaveOutWhatCardsCut();
  bool InHud(const rt::Object& object) const;
  int CountStars(const StarSource& stars) const;
  float LoadingProgress(const LoadingSource& loading) const;
  void ReadRowFacts(const LayoutSpec& spec, UiItem& item) const;
  // The number in a live component's field ("Class.field"), if there is one.
  std::optional<float> ReadNumber(const std::string& field) const;
  bool ShownNow(const LayoutSpec& spec) const;

 public:
  // Whether the object at the path exists and is active in the hierarchy.
  bool IsActivePath(const std::string& path) const;

 private:
  bool IsInteractive(const rt::Object& object) const;
  bool HasDrawableBelow(const rt::Object& object) const;
  UiKind KindOf(const rt::Object& object, const LayoutSpec* spec) const;

  rt::World* world_ = nullptr;
  const LayoutSource* layouts_ = nullptr;
  float scale_ = 1.f;
  float textScale_ = 1.f;
  float dpi_ = 0.f;
  bool thumbSized_ = false;
  bool touch_ = false;
  Rect window_;
  Rect insets_;  // x, y: left and top margins; w, h: right and bottom margins
  Rect safe_;
  int band_ = 0;
  std::vector<UiItem> items_;
  // The placed objects whose layout marks them as holding the fight's readouts.
  std::vector<const GameObject*> hudHolders_;
  TextMeasure measure_;
  std::vector<std::string> features_;
};

}  // namespace centurion::desktop
