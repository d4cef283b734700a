#pragma once
// The "layout" key of scene objects: where a widget sits on a screen and how it reads.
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
//   (all 0, or no rect: the parent's whole rectangle). "fill": true is the same.
// - The parent's rectangle is that of the nearest ancestor with a layout, else the window.
// - "font": text height in reference pixels (default 22); "align": "left", "center"
//   or "right" (default: centred on buttons, left on labels).
// - "hidden": true keeps the object out of the picture (its children too).
// - "gui": true: the object lays out an immediate-mode screen (ImGuiGui.h); its
//   "title", "caption" (a line under the title), "font" and the rect's width describe
//   that screen's card, and the retained widgets draw nothing for it.
// What the widget is and how it reads (all optional):
// - "overlay": true: an image that covers its rect as a full-screen fade or flash; it
//   never catches a click while nearly transparent.
// - "modal": true: a screen over everything else: drawn above the rest with a dimmed
//   backdrop over the whole window, and while it shows nothing beneath takes input.
// - "title": a heading drawn in the bold face at the top of the panel; "tone": "accent"
//   (default), "danger" or "good" colours it.
// - "caption": words that name the value or control; a row's rect holds the caption on
//   its left and the value or control on its right.
// - "text": the caption of a button that has no label of its own.
// - "style": "primary", "secondary", "danger", "tab", "card", "tile", "ghost" (buttons
//   and panels), "bar" (a read-only slider drawn in the accent), "coin" (a money value with the coin
//   mark), "lock" (an image shown as a lock icon and the word "Locked"), "plate" (a
//   readout over the 3D view: drawn on a dark translucent plate, with its caption),
//   "heading" (a label that names a group of a screen: the display face in the
//   accent, a rule after it).
// - "back": true: the button that Esc (or a pad's B) presses on its screen.
// - "backSettles": seconds: Esc and B leave the way back alone for that long after it
//   appeared, so a press meant for what came before (a fight's last moment) does not
//   skip a screen that has just opened (the result screens).
// - "focus": true: the widget that holds the keyboard focus when its screen opens.
// - "pause": true: the button that pauses a running mission (Esc or Start in a fight, a
//   touch pause, a pulled-out gamepad, the window going to the background).
// - "inventory": true: the button that opens a fight's Inventory (I).
// - "keyHint": the key that presses the button, shown after its words while the
//   window has no touch controls ("Pause (Esc)"); a touch player has no keys.
// - "thumb": true: a control of a fight that a thumb presses: while the touch controls
//   show, it grows around its centre to a thumb's size (ThumbPx).
// - "settingsOpener": true: while this screen is drawn, the window's own settings
//   (video, sound, controls) can be opened from it.
// - "reason": a short line shown beside a button while it is not interactable.
// - "shownWhen" / "hiddenWhen": an object's path: drawn only while that object is
//   (is not) active, for screens that share the window with others.
// - "selectedWhen": an object's path: the button looks selected while it is active.
// - "stars": {"field": "Class.field", "thresholds": [...]}: three stars under the
//   title, one lit for each threshold the field's number reaches.
// - "badges": {"ChildName": "star" | "lock" | "line", ...}: child images of a button
//   drawn as its star slots (lit while the child is active) or as its lock, and a child
//   label as a second line of words under its caption (a world's progress).
// - "needs": what the platform must offer for the widget to show ("rating", "sharing");
//   without it the layout leaves it out and the scene keeps it (UiLayout's features).
// - "hud": true: the object holds the fight's readouts; a modal card leaves out, whole,
//   any of them it would cut.
// - "wrap": true: a card is no taller than what shows in it (and a centred one stays
//   centred), so a button that goes leaves no hole.
// - "unit": words drawn after a label's number, with the coin mark ("coins"): what the
//   number counts.
// - "grow": true: the widget widens to hold its words at their size (a small window's
//   text stays at the smallest size while the rect shrinks), away from its anchor's
//   side; its plate widens with it. "after": an object's path: the widget starts to the
//   right of that one's words and plate (and a gap) where its own place is further left.
//   Together they keep a row of readouts apart and readable on any window.
// - "maxAlpha": an overlay is drawn at most this opaque (0 to 1): a fade that dims what
//   is beneath it, such as the fight's HUD at a death, without hiding it.
// - "plate": [x, y, w, h]: a dark translucent plate drawn under the widget and its
//   caption, placed as "rect" is (the readouts of one panel share it).
// - "logo": true: the label's words (or the title) are the game's name, drawn as its
//   logo: the icon's emblem beside or above them, in the display face (Logo.h).
// - "loading": {"field": "Class.field", "extra": seconds}: the object is a loading bar
//   that fills from the scene's start over the field's seconds plus the extra ones.
// - "picture": an item's name ("Pistol", "Body Armour"; ItemModels.h): its picture,
//   made from its 3D model, fills an image's rect; a button shows it as a thumbnail
//   (a row) or over its caption (a card), as a dark silhouette while it cannot be pressed.
// - "price": "Class.field": a number shown at a row's right with the coin mark, and
//   "ownedKey": a store key: while it holds 1 the row says "Owned" instead; "count":
//   "Class.field": how many the player has, shown as "x3" beside the price.
// Objects without a layout are placed by the automatic layout (UiLayout.h).

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace centurion::desktop {

struct Rect {
  float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
  bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The layout's words, each parsed once from its name (LayoutNames.h).
enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Stretch };
enum class TextAlign { Default, Left, Center, Right };
enum class Tone { Accent, Danger, Good };
enum class Badge { None, Star, Lock, Line };
enum class Style {
  None,
  Primary,
  Secondary,
  Danger,
  Tab,
  Card,
  Tile,
  Ghost,
  Bar,
  Coin,
  Lock,
  Plate,
  Heading
};

struct StarSource {
  std::string field;  // Class.field of a live component
  std::vector<float> thresholds;
};

struct LoadingSource {
  std::string field;  // Class.field of a live component: seconds
  float extra = 0.f;
};

struct LayoutSpec {
  static constexpr float kReferenceWidth = 1280.f;
  static constexpr float kReferenceHeight = 720.f;

  Anchor anchor = Anchor::TopLeft;
  float rect[4] = {0.f, 0.f, 0.f, 0.f};
  float font = 22.f;
  TextAlign align = TextAlign::Default;
  bool hidden = false;
  bool gui = false;
  bool placed = true;  // false: only looks, the automatic layout places it
  bool overlay = false;
  bool modal = false;
  bool back = false;
  float backSettles = 0.f;
  bool focus = false;
  bool pause = false;
  bool inventory = false;
  std::string keyHint;
  bool thumb = false;
  bool settingsOpener = false;
  bool logo = false;
  bool grow = false;
  bool wrap = false;
  bool hud = false;
  float maxAlpha = 1.f;
  std::string title;
  Tone tone = Tone::Accent;
  std::string caption;
  std::string text;
  Style style = Style::None;
  std::string reason;
  std::string shownWhen, hiddenWhen, selectedWhen;
  std::string picture, price, ownedKey, count;
  std::string after;
  std::string unit;
  std::string needs;
  std::optional<StarSource> stars;
  std::optional<std::array<float, 4>> plate;  // "plate": a rect as "rect" is, with its anchor
  std::optional<LoadingSource> loading;
  std::vector<std::pair<std::string, Badge>> badges;  // child name, how it is drawn

  // How a child of this object is drawn as a badge (Badge::None when it is none).
  Badge BadgeOf(const std::string& childName) const;

  // Reads a layout value; nullopt (with a reason) when it is not a valid layout.
  static std::optional<LayoutSpec> Parse(const nlohmann::json& value, std::string* error);
  // The rect in window pixels inside parent, at the window's scale.
  Rect Resolve(const Rect& parent, float scale) const;
  // Whether the rect is measured from its parent's right edge (it widens leftwards).
  bool RightAnchored() const;
  // Whether the rect is measured from its parent's vertical middle.
  bool Centred() const;
  // Another rect of the layout's (its plate) in window pixels, with the layout's anchor.
  Rect ResolveRect(const std::array<float, 4>& r, const Rect& parent, float scale) const;
  // The window's scale for the reference screen.
  static float ScaleFor(float width, float height);
  // The text's scale on a screen of that density (dots per inch, 0 when unknown): the
  // window's scale, grown where the screen is dense enough that text at it would be
  // smaller than at one reference pixel per density-independent pixel (1/160 inch,
  // as phones count them), by at most kMaxTextGrowth, which the layout's rects leave
  // room for. Never below the window's scale.
  static float TextScaleFor(float width, float height, float dpi);
  static constexpr float kDensityIndependentDpi = 160.f;
  static constexpr float kMaxTextGrowth = 1.25f;
  // The least side of a control a thumb presses: 9 mm at a known density, and never
  // below 48 reference pixels at the window's scale.
  static float ThumbPx(float scale, float dpi);
};

}  // namespace centurion::desktop
