/*
 * Draws the items of a UiLayout into an ImGui draw list and turns mouse state into presses, drags
 * and choices on the objects behind them. Draw sends each item through DrawItem to the method for
 * its kind. Apart from the logo, words go through DrawText, which wraps or shrinks them, to
 * DrawLine, which also notes where they landed for AddDrawnText. HandleMouse keeps pressedOn_,
 * dragging_ and openDropdown_ between calls, and Draw reads the first and last of these to show a
 * held button and an open list.
 */
#include "desktop/WidgetPainter.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

#include "desktop/Logo.h"
#include "desktop/PlayerActions.h"
#include "desktop/Theme.h"
#include "runtime/PlayerInput.h"

namespace centurion::desktop {
namespace {

// A button with a picture at least this high for its width is a card: the picture on
// top, the caption under it; a lower one is a row with a thumbnail before its caption.
constexpr float kCardShape = 0.38f;

using theme::ToU32;

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Text colour that reads on the background: the label's own, unless too close to it.
Color Readable(Color text, Color background) {
  // Text at 0.6 on a background at 0.7 is closer than 0.35 and turns into kInk, keeping the text's
  // own alpha. The same text on 0.4 becomes kText as it stands, with the theme's alpha.
  if (std::fabs(Luminance(text) - Luminance(background)) >= 0.35f) return text;
  return Luminance(background) > 0.5f ? Color{theme::kInk.r, theme::kInk.g, theme::kInk.b, text.a}
                                      : theme::kText;
}

// Untinted labels and images take the theme's colour.
Color TextColor(const rt::LabelImpl* label) {
  if (!label || label->color() == Color::White()) return theme::kText;
  return label->color();
}

// Ten points, starting straight up and going round in steps of 36 degrees, alternate between the
// full radius and 0.45 of it, which makes five tips. The outline is at least 1 px: radius 10 at
// 0.08 would give 0.8, so 1 is used.
void DrawStar(ImDrawList& draw, ImVec2 c, float radius, ImU32 fill, ImU32 edge, float edgeWidth = 0.08f) {
  ImVec2 points[10];
  for (int i = 0; i < 10; ++i) {
    const float angle = -1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float r = i % 2 == 0 ? radius : radius * 0.45f;
    points[i] = {c.x + std::cos(angle) * r, c.y + std::sin(angle) * r};
  }
  // A concave polygon: fill it as triangles around the centre.
  for (int i = 0; i < 10; ++i) draw.AddTriangleFilled(c, points[i], points[(i + 1) % 10], fill);
  draw.AddPolyline(points, 10, edge, ImDrawFlags_Closed, std::max(1.f, radius * edgeWidth));
}

// A star slot: lit in the accent, or an empty slot whose outline still reads on a dark
// tile or card (the secondary text's grey, drawn thicker).
void DrawStarSlot(ImDrawList& draw, ImVec2 c, float radius, bool lit) {
  if (lit) return DrawStar(draw, c, radius, ToU32(theme::kAmber), ToU32(theme::Darker(theme::kAmber, 0.3f)));
  DrawStar(draw, c, radius, ToU32(theme::kTrack), ToU32(theme::kMuted), 0.14f);
}

void DrawCoin(ImDrawList& draw, ImVec2 c, float radius) {
  draw.AddCircleFilled(c, radius, ToU32(theme::kAmber), 24);
  draw.AddCircle(c, radius * 0.72f, ToU32(theme::Darker(theme::kAmber, 0.35f)), 24,
                 std::max(1.f, radius * 0.12f));
  draw.AddRectFilled({c.x - radius * 0.12f, c.y - radius * 0.42f},
                     {c.x + radius * 0.12f, c.y + radius * 0.42f},
                     ToU32(theme::Darker(theme::kAmber, 0.35f)));
}

// Here at is the middle of the body's top edge, not the lock's centre. The body reaches s below it
// and the ring 0.4 s above it, its upper half reading as the shackle, so callers must leave room
// above at.
void DrawLock(ImDrawList& draw, ImVec2 at, float s, ImU32 color) {
  draw.AddRectFilled({at.x - s * 0.6f, at.y}, {at.x + s * 0.6f, at.y + s}, color, 2.f);
  draw.AddCircle({at.x, at.y}, s * 0.4f, color, 12, std::max(1.5f, s * 0.12f));
}

// Star and lock images inside a button (a mission's earned stars, a locked mission):
// an open tile has three star slots, lit for the earned ones, so it never tells by
// colour alone; a locked tile shows its lock in their place.
void DrawBadges(const UiLayout& layout, ImDrawList& draw, const rt::Object& button, const Rect& r,
                bool lined) {
  // The badge size follows the tighter side: a tile of 200 x 100 gives min(13, 18) = 13. Locks are
  // looked for first and end the method, so an active lock hides the star slots.
  const float radius = std::min(r.h * 0.13f, r.w * 0.09f);
  for (const auto& child : button.childObjects()) {
    if (!child->activeSelf() || layout.BadgeOf(*child) != Badge::Lock) continue;
    const float s = radius * 1.8f;
    // Beside a line of words the lock stands in the top right corner.
    const ImVec2 at = lined ? ImVec2{r.right() - s * 1.2f, r.y + s * 0.6f}
                            : ImVec2{r.x + r.w * 0.5f, r.bottom() - r.h * 0.08f - s};
    DrawLock(draw, at, s, ToU32(theme::kAmber));
    return;
  }
  // An unearned star is an inactive child and still takes its place, so inactive ones are counted
  // too. Slots 0, 1 and 2 land at -1, 0 and +1 steps of 2.4 radii from the middle, which centres a
  // set of three.
  int star = 0;
  for (const auto& child : button.childObjects()) {
    if (layout.BadgeOf(*child) != Badge::Star) continue;
    const ImVec2 c{r.x + r.w * 0.5f + (static_cast<float>(star++) - 1.f) * radius * 2.4f,
                   r.bottom() - radius - r.h * 0.08f};
    DrawStarSlot(draw, c, radius, child->activeSelf());
  }
}

// A child lock badge that shows.
bool HasLock(const UiLayout& layout, const rt::Object& button) {
  return std::any_of(button.childObjects().begin(), button.childObjects().end(),
                     [&](const auto& c) { return c->activeSelf() && layout.BadgeOf(*c) == Badge::Lock; });
}

// A selected tab or item card shows an active image below its button (its highlight).
bool ShowsSelection(const UiLayout& layout, const rt::Object& o) {
  for (const auto& child : o.childObjects())
    if (child->activeSelf() && child->imageImpl() && !child->labelImpl() &&
        layout.BadgeOf(*child) == Badge::None)
      return true;
  return false;
}

Color StyleColor(Style style) {
  if (style == Style::Primary) return theme::kAmber;
  if (style == Style::Danger) return theme::kRed;
  if (style == Style::Secondary || style == Style::Ghost) return theme::Darker(theme::kSlate, 0.2f);
  return theme::kSlate;
}

}  // namespace

// How one widget looks in this pass, worked out by DrawItem for the method that draws its kind.
// base already carries the selection, hover and press colours, and alpha the cut for a widget that
// takes no input, so neither may be applied to them again.
struct WidgetPainter::Look {
  Color base;
  float alpha = 1.f;
  bool interactable = true;
  bool hover = false;
  bool pressed = false;
  float rounding = 6.f;
};

// fonts_ and layout_ are set first because the methods below read them through the members, and
// drawnText_ is emptied so that it holds this pass alone. Both are kept as addresses, not copies.
void WidgetPainter::Draw(const UiLayout& layout, ImDrawList& draw, const WindowFonts& fonts,
                         const MouseState& mouse) {
  fonts_ = &fonts;
  drawnText_.clear();
  layout_ = &layout;
  // Live is asked first, as the second test follows the pointer. A dropdown that was destroyed or
  // hidden loses its open list here.
  if (!Live(openDropdown_) || !openDropdown_->activeInHierarchy()) openDropdown_ = nullptr;
  const UiItem* open = nullptr;
  for (const UiItem& item : layout.items()) {
    // DrawLine files words under the item in drawing_. It is cleared before the open list is
    // drawn, so the list's options are left out of drawnText_.
    drawing_ = &item;
    DrawItem(layout, item, draw, mouse);
    if (item.object == openDropdown_ && item.kind == UiKind::Dropdown) open = &item;
  }
  drawing_ = nullptr;
  if (open) DrawOpenList(*open, draw, mouse);  // the open list draws over everything else
}

// Places the rows with DropdownOption, which HandleMouse also uses to find the clicked one, so
// what is seen and what is hit agree. Hover wins over the current value's colour.
void WidgetPainter::DrawOpenList(const UiItem& open, ImDrawList& draw, const MouseState& mouse) {
  const auto& options = open.object->dropdownImpl()->options();
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    const Rect r = DropdownOption(open, i);
    const bool hover = r.Contains(mouse.x, mouse.y);
    const bool current = i == open.object->dropdownImpl()->value();
    const Color bg = hover ? theme::Lighter(theme::kSlate, 0.2f) : current ? theme::kOlive : theme::kCharcoal;
    // The factor undoes the colour's own alpha: 0.8 gets 1.25, and the product is 1. The floor of
    // 0.01 avoids a division by zero.
    draw.AddRectFilled({r.x, r.y}, {r.right(), r.bottom()}, ToU32(bg, 1.f / std::max(bg.a, 0.01f)));
    DrawText(draw, Face::Text, {r.x + 8.f, r.y, r.w - 16.f, r.h}, options[static_cast<std::size_t>(i)],
             open.fontPx, ToU32(theme::kText), TextAlign::Left);
  }
}

// Tries one fit after another: lines at the asked size if fit is Wrap, then one smaller line, then
// lines at that smaller size, and last a single line that may overhang the box. A try that
// succeeds returns, so the words are drawn once.
void WidgetPainter::DrawText(ImDrawList& draw, Face face, const Rect& r, const std::string& text, float size,
                             ImU32 color, TextAlign align, TextFit fit) {
  if (text.empty() || !fonts_) return;
  ImVec2 extent = fonts_->Measure(face, size, text);
  if (fit == TextFit::Wrap && extent.x > r.w && DrawLines(draw, face, r, text, size, color, align)) return;
  if (extent.x > r.w && extent.x > 0.f) {
    // Text 200 px wide at size 20 in a box of 150 goes to 15, unless kMinFontPx is higher and
    // stops it there. The inner min keeps text already below that floor from being enlarged. Width
    // need not follow size exactly, so the result is measured again.
    size = std::max(std::min(size, UiLayout::kMinFontPx), size * r.w / extent.x);
    extent = fonts_->Measure(face, size, text);
  }
  // Words still too wide at the smallest text go on as many lines as the box holds.
  if (extent.x > r.w + 0.5f && extent.y > 0.f && r.h >= 2.f * extent.y &&
      DrawLines(draw, face, r, text, size, color, align))
    return;
  DrawLine(draw, face, r, text, extent, size, color, align);
}

// Returns false with nothing drawn when the text makes fewer than two lines or the block is higher
// than the box, so DrawText can go on to another fit. Only the height is checked: a single word
// wider than the box still overhangs.
bool WidgetPainter::DrawLines(ImDrawList& draw, Face face, const Rect& r, const std::string& text, float size,
                              ImU32 color, TextAlign align) {
  const std::vector<std::string> lines = WrappedLines(face, size, text, r.w);
  const float lineH = fonts_->Measure(face, size, text).y;
  if (lines.size() < 2 || static_cast<float>(lines.size()) * lineH > r.h) return false;
  float y = r.y + (r.h - static_cast<float>(lines.size()) * lineH) * 0.5f;
  for (const std::string& line : lines) {
    DrawLine(draw, face, {r.x, y, r.w, lineH}, line, fonts_->Measure(face, size, line), size, color, align);
    y += lineH;
  }
  return true;
}

// Answers, without drawing, whether the words fit at this exact size. It is stricter than
// DrawLines, as each line must also fit the width, and looser in that one line is enough.
bool WidgetPainter::FitsOnLines(Face face, float size, const std::string& text, const Rect& r) const {
  if (!fonts_) return false;
  const std::vector<std::string> lines = WrappedLines(face, size, text, r.w);
  const float lineH = fonts_->Measure(face, size, text).y;
  return !lines.empty() && static_cast<float>(lines.size()) * lineH <= r.h &&
         std::all_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return fonts_->Measure(face, size, line).x <= r.w; });
}

// The words broken at spaces into lines no wider than `width` (a word wider than that
// stands on a line of its own).
std::vector<std::string> WidgetPainter::WrappedLines(Face face, float size, const std::string& text,
                                                     float width) const {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    // For the last word find returns npos; min turns that into the text's end, and at then steps
    // past it and ends the loop.
    const std::size_t space = std::min(text.find(' ', at), text.size());
    const std::string word = text.substr(at, space - at);
    at = space + 1;
    const std::string longer = line.empty() ? word : line + " " + word;
    // With a width that holds ten letters, "Rocket Launcher" becomes "Rocket" and "Launcher". An
    // empty line takes its word unmeasured, which leaves an over-wide word on a line of its own
    // and keeps empty lines from being pushed.
    if (!line.empty() && fonts_->Measure(face, size, longer).x > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// One line of words (`extent` across and high) in the box at its alignment, middled in
// its height.
void WidgetPainter::DrawLine(ImDrawList& draw, Face face, const Rect& r, const std::string& text,
                             ImVec2 extent, float size, ImU32 color, TextAlign align) {
  // Default alignment counts as left. Words wider than the box overhang it: centred ones equally
  // on both sides, so 120 px in a box of 100 start 10 px before it, and right-aligned ones at the
  // left.
  float x = r.x;
  if (align == TextAlign::Center) x = r.x + (r.w - extent.x) * 0.5f;
  if (align == TextAlign::Right) x = r.right() - extent.x;
  const float y = r.y + (r.h - extent.y) * 0.5f;
  // A soft shadow keeps light text readable over the 3D view.
  const ImU32 alphaBits = color & IM_COL32_A_MASK;
  // The plain mean of the three colour bytes, so their order in the packed value does not matter.
  const int lum = static_cast<int>((color & 0xFF) + ((color >> 8) & 0xFF) + ((color >> 16) & 0xFF)) / 3;
  if (lum > 110) {
    // Black at half the text's alpha, so fading text takes its shadow with it. Shifting 0xFF000000
    // gives 0x7F800000, and the mask drops the bit that slid into the colour bytes, leaving
    // 0x7F000000.
    const ImU32 shadow = IM_COL32(0, 0, 0, 0) | ((alphaBits >> 1) & IM_COL32_A_MASK);
    const float offset = std::max(1.f, size / 22.f);
    fonts_->Draw(draw, face, size, {x + offset, y + offset}, shadow, text);
  }
  fonts_->Draw(draw, face, size, {x, y}, color, text);
  if (drawing_) drawnText_.push_back({drawing_->Path(), {std::floor(x), y, extent.x, extent.y}});
}

// Adds to each JSON item the box round the words drawn under its path in the latest Draw, and the
// single boxes too when there are several, as with wrapped text. Items that drew no words get no
// textRect. The elements must be objects, since value() throws on other kinds.
void WidgetPainter::AddDrawnText(nlohmann::json& items) const {
  for (auto& item : items) {
    const std::string path = item.value("path", "");
    // Until any is set, box holds nothing real and the first piece replaces it. Pieces 10,10,50,20
    // and 10,30,80,20 then join to 10,10,80,40.
    bool any = false;
    Rect box;
    nlohmann::json pieces = nlohmann::json::array();
    for (const DrawnText& t : drawnText_) {
      if (t.path != path) continue;
      pieces.push_back({t.rect.x, t.rect.y, t.rect.w, t.rect.h});
      const float x0 = any ? std::min(box.x, t.rect.x) : t.rect.x,
                  y0 = any ? std::min(box.y, t.rect.y) : t.rect.y;
      const float x1 = any ? std::max(box.right(), t.rect.right()) : t.rect.right();
      const float y1 = any ? std::max(box.bottom(), t.rect.bottom()) : t.rect.bottom();
      box = {x0, y0, x1 - x0, y1 - y0};
      any = true;
    }
    if (!any) continue;
    item["textRect"] = {box.x, box.y, box.w, box.h};
    if (pieces.size() > 1) item["texts"] = std::move(pieces);
  }
}

// Rows are stacked straight down from the widget's bottom edge. Font 20 on a widget 30 high gives
// max(32, 24) = 32, so option 2 begins 64 px below that edge.
Rect WidgetPainter::DropdownOption(const UiItem& item, int index) const {
  const float h = std::max(item.fontPx * 1.6f, item.rect.h * 0.8f);
  return {item.rect.x, item.rect.bottom() + static_cast<float>(index) * h, std::max(item.rect.w, 120.f), h};
}

// The cases are tried in order and the first match draws and returns, so a star badge goes before
// a loading bar, that before a picture, and a picture before the style. An item with no image is
// treated as white, meaning untinted, at full alpha.
void WidgetPainter::DrawImage(const UiItem& item, ImDrawList& draw) {
  const rt::Object& o = *item.object;
  const Rect& r = item.rect;
  const ImVec2 a{r.x, r.y}, b{r.right(), r.bottom()};
  const rt::ImageImpl* image = o.imageImpl();
  const Color c = image ? image->color() : Color::White();
  const float alpha = image ? image->alpha() : 1.f;
  const Style style = item.spec ? item.spec->style : Style::None;
  if (image && layout_->BadgeOf(o) == Badge::Star) {
    DrawStar(draw, {r.x + r.w * 0.5f, r.y + r.h * 0.5f}, std::min(r.w, r.h) * 0.45f,
             ToU32(c == Color::White() ? theme::kAmber : c, alpha),
             ToU32(theme::Darker(theme::kAmber, 0.3f), alpha));
    return;
  }
  if (item.spec && item.spec->loading) return DrawLoading(item, draw, alpha);
  if (item.spec && !item.spec->picture.empty()) {
    pictures_.Draw(draw, item.spec->picture, r, alpha);
    return;
  }
  if (style == Style::Ghost) return;
  if (style == Style::Lock) {
    const float s = std::min(r.h * 0.5f, item.fontPx);
    DrawLock(draw, {r.x + s, r.y + (r.h - s) * 0.5f}, s, ToU32(theme::kMuted, alpha));
    DrawText(draw, Face::Text, {r.x + s * 2.f, r.y, r.w - s * 2.f, r.h}, "Locked", item.fontPx,
             ToU32(theme::kMuted, alpha), TextAlign::Left);
    return;
  }
  if (item.kind == UiKind::Overlay) {
    if (c == Color::White()) {
      draw.AddImage(images_.Backdrop(), a, b, {0, 0}, {1, 1}, ToU32(Color::White(), alpha));
      return;
    }
    // The colour's own alpha (a fade's) and the image's, at most the layout's.
    const float shown = std::min(c.a * alpha, item.spec ? item.spec->maxAlpha : 1.f);
    draw.AddRectFilled(a, b, ToU32(Color{c.r, c.g, c.b, shown}));
    return;
  }
  // Corners stay at 6 px up to a height of 360 and grow beyond it, 12 at 720, but are held to a
  // fifth of the height: 20 px high gives 4.
  const float rounding = std::min(6.f * std::max(1.f, r.h / 360.f), r.h * 0.2f);
  if (item.kind == UiKind::Panel && (c == Color::White() || !image)) {
    Color fill = style == Style::Card ? theme::kSlate : theme::kCharcoal;
    if (item.spec && item.spec->modal) fill.a = 1.f;  // nothing frozen beneath shows through
    draw.AddRectFilled(a, b, ToU32(fill, alpha), rounding);
    draw.AddRect(a, b, ToU32(theme::kEdge, alpha * 0.8f), rounding);
    return;
  }
  if (c == Color::White()) {
    draw.AddRectFilled(a, b, ToU32(theme::kSlate, alpha), 2.f);
    return;
  }
  draw.AddRectFilled(a, b, ToU32(c, alpha), item.kind == UiKind::Panel ? rounding : 0.f);
}

// A loading bar: the word over a thin track that fills in the accent.
void WidgetPainter::DrawLoading(const UiItem& item, ImDrawList& draw, float alpha) {
  const Rect& r = item.rect;
  // With a rect 40 high and font 20 the bar is min(8, 7) = 7 px. The words get the upper 26, which
  // leaves a gap of one bar's height.
  const float bar = std::max(3.f, std::min(r.h * 0.2f, item.fontPx * 0.35f));
  const Rect words{r.x, r.y, r.w, r.h - bar * 2.f};
  DrawText(draw, Face::Text, words, "Loading", item.fontPx, ToU32(theme::kMuted, alpha), TextAlign::Center);
  const ImVec2 a{r.x, r.bottom() - bar}, b{r.right(), r.bottom()};
  draw.AddRectFilled(a, b, ToU32(theme::kTrack, alpha), bar * 0.5f);
  if (item.progress > 0.f)
    draw.AddRectFilled(a, {r.x + r.w * item.progress, b.y}, ToU32(theme::kAmber, alpha), bar * 0.5f);
}

// The game's name as its logo; what it drew counts as the item's words.
void WidgetPainter::DrawLogo(const UiItem& item, ImDrawList& draw, const std::string& name, float alpha) {
  const TextAlign align = item.align == TextAlign::Default ? TextAlign::Center : item.align;
  const Rect drawn = logo::Draw(draw, *fonts_, item.rect, name, item.fontPx, align, alpha);
  // For other words DrawLine makes this entry; the logo's box comes back from logo::Draw and is
  // added here.
  drawnText_.push_back({item.Path(), drawn});
}

// Must run before the words, which it would otherwise cover. A plate without width or height means
// the item has none.
void WidgetPainter::DrawPlate(const UiItem& item, ImDrawList& draw) const {
  if (item.plate.w <= 0.f || item.plate.h <= 0.f) return;
  // Wider than the words by a little, so they do not touch its edges.
  const Rect& p = item.plate;
  const float pad = std::max(4.f, item.fontPx * 0.35f);
  draw.AddRectFilled({p.x - pad, p.y}, {p.right() + pad, p.bottom()}, ToU32(theme::kPlate),
                     std::min(p.h * 0.25f, 8.f));
}

// A logo, a heading or a label with a unit is finished by its own method; a plain label and a coin
// label end in DrawText. Items sent here must carry a labelImpl.
void WidgetPainter::DrawLabel(const UiItem& item, ImDrawList& draw) {
  DrawPlate(item, draw);
  const rt::LabelImpl* label = item.object->labelImpl();
  if (item.spec && item.spec->logo) return DrawLogo(item, draw, label->text(), label->alpha());
  if (item.spec && item.spec->style == Style::Heading) return DrawHeading(item, draw);
  const TextAlign align = item.align == TextAlign::Default ? TextAlign::Left : item.align;
  Rect r = item.rect;
  const bool coin = item.spec && item.spec->style == Style::Coin;
  const Face face = UiLayout::LabelFace(item.spec);
  if (coin) {
    // The coin mark stands just before the number, wherever the number is aligned.
    const float radius = item.fontPx * 0.42f;
    // The mark takes a slot of 2.6 radii before the number. Font 20 gives a radius of 8.4 and a
    // slot of 21.84, so a 50 px number centred in 200 starts at 85.92, and mark and number
    // together have 64.08 free on each side.
    const float textW = std::min(r.w - radius * 2.6f, fonts_->Measure(face, item.fontPx, label->text()).x);
    float textX = r.x + radius * 2.6f;
    if (align == TextAlign::Right) textX = r.right() - textW;
    if (align == TextAlign::Center) textX = r.x + (r.w - textW + radius * 2.6f) * 0.5f;
    DrawCoin(draw, {textX - radius * 1.4f, r.y + r.h * 0.5f}, radius);
    // The box now begins at the number, so DrawText is told Left: the alignment is already in
    // textX.
    r = {textX, r.y, r.right() - textX, r.h};
  }
  if (item.spec && !item.spec->unit.empty()) return DrawWithUnit(item, draw, face, align);
  DrawText(draw, face, r, label->text(), item.fontPx, ToU32(TextColor(label), label->alpha()),
           coin ? TextAlign::Left : align);
}

// A group's name: the display face in the accent, and a thin rule running on from it.
void WidgetPainter::DrawHeading(const UiItem& item, ImDrawList& draw) {
  const rt::LabelImpl* label = item.object->labelImpl();
  const Rect& r = item.rect;
  const float textW = std::min(r.w, fonts_->Measure(Face::Display, item.fontPx, label->text()).x);
  DrawText(draw, Face::Display, {r.x, r.y, textW, r.h}, label->text(), item.fontPx,
           ToU32(theme::kAmber, label->alpha()), TextAlign::Left);
  // With a name 120 px wide at font 20 in a box of 300, the rule runs from 130 to 300. A name that
  // fills the box leaves no room after the gap and gets no rule.
  const float gap = item.fontPx * 0.5f, y = std::floor(r.y + r.h * 0.5f);
  if (r.x + textW + gap < r.right())
    draw.AddLine({r.x + textW + gap, y}, {r.right(), y}, ToU32(theme::kEdge, label->alpha()),
                 std::max(1.f, item.fontPx * 0.06f));
}

// A number and what it counts: the label's words, then the coin mark and the unit
// ("Kill +38" and a coin, "coins").
void WidgetPainter::DrawWithUnit(const UiItem& item, ImDrawList& draw, Face face, TextAlign align) {
  const rt::LabelImpl* label = item.object->labelImpl();
  const Rect& r = item.rect;
  const std::string& unit = item.spec->unit;
  const float px = item.fontPx, small = std::max(UiLayout::kMinFontPx, px * 0.7f);
  const float textW = fonts_->Measure(face, px, label->text()).x,
              unitW = fonts_->Measure(Face::Bold, small, unit).x;
  const float radius = px * 0.34f, gap = px * 0.25f;
  // The group is aligned as one, then its parts are drawn left to right from x. At font 20 the gap
  // is 5 and the coin 13.6 across, so words of 80 and a unit of 40 total 141.6, and centred in 200
  // they start 29.2 in.
  const float total = textW + gap + radius * 2.f + gap * 0.6f + unitW;
  float x = r.x;
  if (align == TextAlign::Center) x = r.x + (r.w - total) * 0.5f;
  if (align == TextAlign::Right) x = r.right() - total;
  const float alpha = label->alpha();
  DrawText(draw, face, {x, r.y, textW, r.h}, label->text(), px, ToU32(TextColor(label), alpha),
           TextAlign::Left);
  x += textW + gap;
  DrawCoin(draw, {x + radius, r.y + r.h * 0.5f}, radius);
  x += radius * 2.f + gap * 0.6f;
  DrawText(draw, Face::Bold, {x, r.y, unitW, r.h}, unit, small, ToU32(theme::kAmber, alpha), TextAlign::Left);
}

void WidgetPainter::DrawDecoration(const UiItem& item, ImDrawList& draw) {
  const Rect& r = item.rect;
  switch (item.kind) {
    case UiKind::Backdrop:
      draw.AddRectFilled({r.x, r.y}, {r.right(), r.bottom()},
                         IM_COL32(0, 0, 0, static_cast<int>(255 * theme::kDim)));
      return;
    case UiKind::Title: {
      if (item.spec && item.spec->logo) return DrawLogo(item, draw, item.caption, 1.f);
      const Tone tone = item.spec ? item.spec->tone : Tone::Accent;
      const Color c = tone == Tone::Danger ? theme::kRed : tone == Tone::Good ? theme::kGreen : theme::kAmber;
      DrawText(draw, Face::Display, r, item.caption, item.fontPx, ToU32(c), item.align);
      return;
    }
    case UiKind::Caption:
      DrawPlate(item, draw);
      DrawText(draw, Face::Text, r, item.caption, item.fontPx,
               ToU32(item.plate.w > 0.f ? theme::kPlateCaption : theme::kMuted), TextAlign::Left);
      return;
    case UiKind::Reason:
      DrawText(draw, Face::Text, r, item.caption, item.fontPx, ToU32(theme::kMuted), TextAlign::Center);
      return;
    case UiKind::Badge: {
      const ImVec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
      draw.AddCircleFilled(c, r.w * 0.5f, ToU32(theme::kAmber), 24);
      DrawText(draw, Face::Bold, r, item.caption, item.fontPx, ToU32(theme::kInk), TextAlign::Center);
      return;
    }
    case UiKind::Stars: {
      const float radius = r.h * 0.45f;
      // The first litStars slots from the left are lit; empty ones are drawn smaller. A rect 40
      // high gives a radius of 18 and centres 45 px apart.
      for (int i = 0; i < 3; ++i) {
        const bool lit = i < item.litStars;
        const ImVec2 c{r.x + r.w * 0.5f + static_cast<float>(i - 1) * radius * 2.5f, r.y + r.h * 0.5f};
        DrawStarSlot(draw, c, lit ? radius : radius * 0.85f, lit);
      }
      return;
    }
    default:
      return;
  }
}

// Pictures, labels, bars and decorations are finished in the first switch. The rest need a Look,
// built in a fixed order: own colour or style, selection, alpha, then press or hover. That tint
// comes last so that it also shows on a selected widget.
void WidgetPainter::DrawItem(const UiLayout& layout, const UiItem& item, ImDrawList& draw,
                             const MouseState& mouse) {
  rt::Object& o = *item.object;
  const Rect& r = item.rect;
  switch (item.kind) {
    case UiKind::Overlay:
    case UiKind::Image:
    case UiKind::Panel:
      return DrawImage(item, draw);
    case UiKind::Label:
      return DrawLabel(item, draw);
    case UiKind::Bar:
      return DrawBar(item, draw);
    default:
      if (IsDecoration(item.kind)) return DrawDecoration(item, draw);
      break;
  }
  Look look;
  look.interactable = item.TakesInput();
  look.hover = look.interactable && r.Contains(mouse.x, mouse.y);
  // Looks pressed only while the button is held over the widget and the press began there, as
  // HandleMouse keeps in pressedOn_. Sliding off lifts it; sliding on from elsewhere does not push
  // it.
  look.pressed = look.hover && mouse.down && pressedOn_ == &o;
  look.rounding = std::min(6.f * std::max(1.f, r.h / 48.f), r.h * 0.25f);
  const rt::ImageImpl* image = o.imageImpl();
  const Style style = item.spec ? item.spec->style : Style::None;
  look.base = image && image->color() != Color::White() ? image->color() : StyleColor(style);
  // A selectedWhen path decides alone when the spec has one; otherwise tabs and cards are judged
  // by their highlight image.
  const bool selected = (item.spec && !item.spec->selectedWhen.empty())
                            ? layout.IsActivePath(item.spec->selectedWhen)
                            : (style == Style::Tab || style == Style::Card) && ShowsSelection(layout, o);
  if (selected) look.base = theme::kOlive;
  look.alpha = image ? image->alpha() : 1.f;
  // Multiplied, so an image at 0.5 that takes no input ends at 0.2.
  if (!look.interactable) look.alpha *= 0.4f;
  if (look.pressed)
    look.base = theme::Darker(look.base, 0.2f);
  else if (look.hover)
    look.base = theme::Lighter(look.base, 0.15f);
  switch (item.kind) {
    case UiKind::Button:
      DrawButton(item, draw, look);
      break;
    case UiKind::Slider:
      DrawSlider(item, draw, look);
      break;
    case UiKind::Toggle:
      DrawToggle(item, draw, look);
      break;
    case UiKind::Dropdown:
      DrawDropdown(item, draw, look);
      break;
    default:
      break;
  }
}

// textRect starts as the padded button and gives up room to star slots, a picture, a second line
// and shop facts, in that order. The caption is drawn into what is left, so it has to come after
// them.
void WidgetPainter::DrawButton(const UiItem& item, ImDrawList& draw, const Look& look) {
  Rect r = item.rect;
  // r is a copy, so the pressed button moves down with all it holds while the item's own rect,
  // used for hover, stays.
  if (look.pressed) r.y += 1.f;
  const ImVec2 a{r.x, r.y}, b{r.right(), r.bottom()};
  draw.AddRectFilled(a, b, ToU32(look.base, look.alpha), look.rounding);
  draw.AddRect(a, b, ToU32(theme::Lighter(look.base, 0.25f), look.alpha), look.rounding);
  const TextAlign align = item.align == TextAlign::Default ? TextAlign::Center : item.align;
  const Color textColor = Readable(TextColor(item.captionLabel), look.base);
  const float textAlpha =
      (item.captionLabel ? item.captionLabel->alpha() : 1.f) * (look.interactable ? 1.f : 0.6f);
  const float pad = std::min(12.f, r.w * 0.06f);
  Rect textRect{r.x + pad, r.y, r.w - pad * 2.f, r.h};
  if (std::any_of(item.object->childObjects().begin(), item.object->childObjects().end(),
                  [&](const auto& c) { return layout_->BadgeOf(*c) == Badge::Star; }))
    textRect.h = r.h * 0.62f;  // a mission tile: the number above its star slots
  TextAlign textAlign = align;
  const rt::LabelImpl* line = LineOf(item);
  TextFit fit = TextFit::Shrink;
  if (item.spec && !item.spec->picture.empty())
    textRect = DrawButtonPicture(item, draw, look, r, line != nullptr, textAlign, fit);
  if (line) {
    // A second line under the caption: the caption keeps the upper part.
    const float lineH = std::min(r.h * 0.4f, std::max(UiLayout::kMinFontPx, item.fontPx * 0.62f) * 1.5f);
    // If kMinFontPx does not raise it, font 20 gives a line of 12.4. On a button 60 high its box
    // is min(24, 18.6) = 18.6, and the caption keeps 60 - 18.6 - 4.8 = 36.6.
    const float px = std::max(UiLayout::kMinFontPx, item.fontPx * 0.62f);
    const bool locked = HasLock(*layout_, *item.object);
    DrawText(draw, Face::Text, {textRect.x, r.bottom() - lineH - r.h * 0.08f, textRect.w, lineH},
             line->text(), px, ToU32(locked ? theme::kMuted : theme::kText, textAlpha), textAlign);
    textRect.h = r.h - lineH - r.h * 0.08f;
  }
  // A price of 0 still counts as a price; a negative one means there is none.
  if (item.price >= 0 || item.owned) textRect = PlaceRowFacts(item, draw, r, textRect);
  DrawText(draw, Face::Bold, textRect, item.caption, item.fontPx, ToU32(textColor, textAlpha), textAlign,
           fit);
  DrawBadges(*layout_, draw, *item.object, r, line != nullptr);
}

// A button's item picture: over the caption on a card, a thumbnail before it on a row.
// Returns the rect left for the caption, and how the caption fits it.
Rect WidgetPainter::DrawButtonPicture(const UiItem& item, ImDrawList& draw, const Look& look, const Rect& r,
                                      bool secondLine, TextAlign& align, TextFit& fit) {
  // align and fit are changed only when a thumbnail is drawn beside the caption. A button that
  // takes no input keeps its picture at 0.8 or more, since look.alpha has already been cut to 0.4
  // of its value.
  const float pad = std::max(2.f, std::min(r.w, r.h) * 0.06f);
  const bool locked = !look.interactable;
  const float alpha = locked ? std::max(look.alpha, 0.8f) : look.alpha;
  if (r.h >= r.w * kCardShape) {  // a card: the picture on top, the caption below it
    // 200 x 80 has a ratio of 0.4 and is a card; 200 x 60, at 0.3, is a row. On a card of 200 x
    // 160 at font 20, pad is 9.6 and the caption 32 high, so the picture runs from 9.6 down to
    // 123.2, exactly where the caption box begins.
    const float captionH = std::min(r.h * 0.32f, item.fontPx * 1.6f);
    pictures_.Draw(draw, item.spec->picture,
                   {r.x + pad, r.y + pad, r.w - 2.f * pad, r.h - captionH - pad * 1.5f}, alpha, locked);
    return {r.x + pad, r.bottom() - captionH - pad * 0.5f, r.w - 2.f * pad, captionH};
  }
  const float h = r.h - 2.f * pad, w = h * ItemPictures::kAspect;
  const float x = r.x + pad * 2.f + w;
  const Rect beside{x, r.y, r.right() - pad - x, r.h};
  // A row too narrow for both keeps the words (a small window's text stays large); a
  // long name ("Rocket Launcher") goes on lines beside its picture, before the row's
  // price, at the size of the others, where the row is high enough (and has no second line).
  const float words = fonts_->Measure(Face::Bold, item.fontPx, item.caption).x;
  // The one-line test allows a flat 4.5 font sizes for the facts, while room uses the exact
  // RowFactsWidth. That width has to match what DrawRowFacts takes later, or words judged to fit
  // here would not.
  const bool facts = item.price >= 0 || item.owned;
  const float pricey = facts ? item.fontPx * 4.5f : 0.f;
  const bool oneLine = w + words + pricey + pad * 4.f <= r.w;
  const Rect room{beside.x, beside.y, beside.w - (facts ? RowFactsWidth(item) : 0.f), beside.h};
  const bool onLines = !oneLine && !secondLine && FitsOnLines(Face::Bold, item.fontPx, item.caption, room);
  // Neither way fits, so the picture is left out and the caption takes the padded button, with
  // align and fit as they came.
  if (!oneLine && !onLines) return {r.x + pad, r.y, r.w - 2.f * pad, r.h};
  pictures_.Draw(draw, item.spec->picture, {r.x + pad, r.y + pad, w, h}, alpha, locked);
  align = TextAlign::Left;
  if (!oneLine) fit = TextFit::Wrap;
  return beside;
}

// A shop row's facts after its caption, or, on a card with no room for both on one
// line, on a plate at the card's top right corner; returns the rect left for the caption.
Rect WidgetPainter::PlaceRowFacts(const UiItem& item, ImDrawList& draw, const Rect& r, const Rect& textRect) {
  // A row gets its facts inline, and so does a card whose caption leaves room. Otherwise they go
  // on the plate, and textRect comes back whole because they no longer share the caption's line.
  const float captionW = fonts_->Measure(Face::Bold, item.fontPx, item.caption).x;
  const bool card = item.spec && !item.spec->picture.empty() && r.h >= r.w * kCardShape;
  if (!card || captionW + RowFactsWidth(item) <= textRect.w) return DrawRowFacts(item, draw, textRect);
  const float px = std::max(UiLayout::kMinFontPx, item.fontPx * 0.9f);
  const float pad = std::max(2.f, px * 0.25f), w = RowFactsWidth(item) + pad, h = px * 1.4f;
  const ImVec2 a{r.right() - w - pad * 2.f, r.y + pad}, b{r.right() - pad, r.y + pad + h};
  draw.AddRectFilled(a, b, ToU32(theme::kCharcoal, 0.85f), h * 0.3f);
  DrawRowFacts(item, draw, {a.x, a.y, b.x - a.x - pad, h});
  return textRect;
}

// How wide a shop row's facts are, with the gap before them.
float WidgetPainter::RowFactsWidth(const UiItem& item) const {
  // Repeats the sums of DrawRowFacts: the words, 1.3 times the mark, then the count and its gap. A
  // change in one must be made in the other, since the layout choices rest on this width. A
  // negative count is left out; 0 is shown as x0.
  const float px = std::max(UiLayout::kMinFontPx, item.fontPx * 0.9f);
  const bool owned = item.owned;
  float w =
      fonts_->Measure(Face::Bold, px, owned ? "Owned" : std::to_string(item.price)).x + px * 1.1f * 1.3f;
  if (!owned && item.count >= 0)
    w += fonts_->Measure(Face::Text, px, "x" + std::to_string(item.count)).x + px * 0.6f;
  return w;
}

// A shop row's facts at its right: "Owned" with a tick, or the price with the coin
// mark, after how many the player has.
// Returns the rect left for the caption.
Rect WidgetPainter::DrawRowFacts(const UiItem& item, ImDrawList& draw, const Rect& textRect) {
  // x walks leftwards from the right edge. With px 18 and words 30 wide in a box ending at 300,
  // the words start at 270, the mark takes x to 244.26, and a count 15 wide with its gap to
  // 218.46, where the caption's room ends.
  const float px = std::max(UiLayout::kMinFontPx, item.fontPx * 0.9f);
  const Rect& r = textRect;
  const bool owned = item.owned;
  const std::string words = owned ? "Owned" : std::to_string(item.price);
  const float wordsW = fonts_->Measure(Face::Bold, px, words).x;
  const float mark = px * 1.1f;  // the tick or the coin before the words
  float x = r.right() - wordsW;
  const ImVec2 c{x - mark * 0.6f, r.y + r.h * 0.5f};
  if (owned) {
    const ImU32 tick = ToU32(theme::kGreen);
    draw.AddLine({c.x - mark * 0.3f, c.y}, {c.x - mark * 0.08f, c.y + mark * 0.25f}, tick, px * 0.14f);
    draw.AddLine({c.x - mark * 0.08f, c.y + mark * 0.25f}, {c.x + mark * 0.3f, c.y - mark * 0.28f}, tick,
                 px * 0.14f);
  } else {
    DrawCoin(draw, c, mark * 0.38f);
  }
  DrawText(draw, Face::Bold, {x, r.y, wordsW, r.h}, words, px, ToU32(owned ? theme::kMuted : theme::kText),
           TextAlign::Right);
  x -= mark * 1.3f;
  if (!owned && item.count >= 0) {
    const std::string had = "x" + std::to_string(item.count);
    const float hadW = fonts_->Measure(Face::Text, px, had).x;
    x -= hadW;
    DrawText(draw, Face::Text, {x, r.y, hadW, r.h}, had, px, ToU32(theme::kMuted), TextAlign::Right);
    x -= px * 0.6f;
  }
  // Facts wider than the box would make the width negative, hence the floor of 0.
  return {r.x, r.y, std::max(0.f, x - r.x), r.h};
}

const rt::LabelImpl* WidgetPainter::LineOf(const UiItem& item) const {
  if (!item.spec) return nullptr;
  for (const auto& child : item.object->childObjects())
    if (child->activeSelf() && child->labelImpl() && item.spec->BadgeOf(child->name()) == Badge::Line)
      return child->labelImpl();
  return nullptr;
}

void WidgetPainter::DrawSlider(const UiItem& item, ImDrawList& draw, const Look& look) {
  const Rect& r = item.rect;
  const rt::SliderImpl& s = *item.object->sliderImpl();
  const float span = s.maxValue() - s.minValue();
  // A range with no span, or a reversed one, gives 0 instead of a division; a value outside the
  // range is held at its end.
  const float t = span > 0.f ? std::clamp((s.value() - s.minValue()) / span, 0.f, 1.f) : 0.f;
  char value[32];
  std::snprintf(value, sizeof value, "%.1f", static_cast<double>(s.value()));
  const float valueW = item.fontPx * 2.8f;
  const float knob = std::min(r.h * 0.32f, item.fontPx * 0.6f);
  // The track is inset by the knob's radius, so the knob stays inside at the left end and off the
  // number at the right. At 300 x 40 and font 20 the knob is 12 and the track runs from 12 to 232;
  // t = 0.25 puts the knob at 67.
  const float x0 = r.x + knob, x1 = std::max(x0 + 1.f, r.right() - valueW - knob);
  const float trackH = std::max(4.f, r.h * 0.16f);
  const float cy = r.y + r.h * 0.5f;
  draw.AddRectFilled({x0, cy - trackH / 2}, {x1, cy + trackH / 2}, ToU32(theme::kTrack), trackH / 2);
  const float kx = x0 + (x1 - x0) * t;
  draw.AddRectFilled({x0, cy - trackH / 2}, {kx, cy + trackH / 2}, ToU32(theme::kAmber, look.alpha),
                     trackH / 2);
  draw.AddCircleFilled({kx, cy}, knob, ToU32(look.hover ? Color::White() : theme::kText, look.alpha), 20);
  DrawText(draw, Face::Bold, {r.right() - valueW, r.y, valueW, r.h}, value, item.fontPx, ToU32(theme::kText),
           TextAlign::Right);
}

void WidgetPainter::DrawBar(const UiItem& item, ImDrawList& draw) {
  const Rect& r = item.rect;
  const rt::SliderImpl& s = *item.object->sliderImpl();
  const float span = s.maxValue() - s.minValue();
  const float t = span > 0.f ? std::clamp((s.value() - s.minValue()) / span, 0.f, 1.f) : 0.f;
  const float rounding = std::min(4.f, r.h * 0.3f);
  draw.AddRectFilled({r.x, r.y}, {r.right(), r.bottom()}, ToU32(theme::kTrack), rounding);
  const bool stat = item.spec && item.spec->style == Style::Bar;
  // A bar of style Bar is amber at each level; others warn by colour, so 29 of 100 is red and 30
  // is green.
  const Color fill = stat ? theme::kAmber : t < 0.3f ? theme::kRed : theme::kGreen;
  if (t > 0.f) draw.AddRectFilled({r.x, r.y}, {r.x + r.w * t, r.bottom()}, ToU32(fill), rounding);
  draw.AddRect({r.x, r.y}, {r.right(), r.bottom()}, ToU32(theme::kEdge), rounding);
}

void WidgetPainter::DrawToggle(const UiItem& item, ImDrawList& draw, const Look& look) {
  const Rect& r = item.rect;
  const float box = std::min(r.h * 0.7f, item.fontPx * 1.3f);
  const ImVec2 ba{r.x + 4.f, r.y + (r.h - box) / 2}, bb{ba.x + box, ba.y + box};
  const bool on = item.object->toggleImpl()->isOn();
  draw.AddRectFilled(ba, bb, ToU32(on ? theme::kOlive : theme::kTrack, look.alpha), 3.f);
  draw.AddRect(ba, bb, ToU32(theme::kEdge, look.alpha), 3.f);
  if (on) {
    const ImU32 tick = ToU32(theme::kText, look.alpha);
    draw.AddLine({ba.x + box * 0.2f, ba.y + box * 0.55f}, {ba.x + box * 0.42f, ba.y + box * 0.78f}, tick,
                 box * 0.14f);
    draw.AddLine({ba.x + box * 0.42f, ba.y + box * 0.78f}, {ba.x + box * 0.82f, ba.y + box * 0.22f}, tick,
                 box * 0.14f);
  }
  // With a caption in the spec, the text beside the box tells the state; otherwise it is the
  // item's caption.
  const std::string text = item.spec && !item.spec->caption.empty() ? (on ? "On" : "Off") : item.caption;
  DrawText(draw, Face::Text, {bb.x + 8.f, r.y, r.right() - bb.x - 8.f, r.h}, text, item.fontPx,
           ToU32(theme::kText, look.interactable ? 1.f : 0.6f), TextAlign::Left);
}

void WidgetPainter::DrawDropdown(const UiItem& item, ImDrawList& draw, const Look& look) {
  const Rect& r = item.rect;
  const rt::DropdownImpl& d = *item.object->dropdownImpl();
  draw.AddRectFilled({r.x, r.y}, {r.right(), r.bottom()}, ToU32(look.base, look.alpha), look.rounding);
  draw.AddRect({r.x, r.y}, {r.right(), r.bottom()}, ToU32(theme::kEdge, look.alpha), look.rounding);
  const auto& options = d.options();
  // A value outside the options, such as -1, shows as blank instead of being used as an index.
  const std::string shown = d.value() >= 0 && d.value() < static_cast<int>(options.size())
                                ? options[static_cast<std::size_t>(d.value())]
                                : "";
  const ImU32 text = ToU32(theme::kText, look.interactable ? 1.f : 0.6f);
  // A square as wide as the row is high is kept clear at the right for the arrow.
  DrawText(draw, Face::Text, {r.x + 10.f, r.y, r.w - r.h - 10.f, r.h}, shown, item.fontPx, text,
           TextAlign::Left);
  // The arrows say Left/Right (or a click) change it.
  const float s = r.h * 0.16f;
  const ImVec2 c{r.right() - r.h * 0.5f, r.y + r.h * 0.5f};
  draw.AddTriangleFilled({c.x - s, c.y - s * 0.5f}, {c.x + s, c.y - s * 0.5f}, {c.x, c.y + s * 0.7f}, text);
}

// Returns whether the UI took the mouse. pressedOn_, dragging_ and openDropdown_ live on from
// earlier calls and their objects may have been destroyed since, so each is checked before it is
// followed. lastHit_ covers this call alone.
bool WidgetPainter::HandleMouse(const UiLayout& layout, const MouseState& mouse) {
  if (!Live(pressedOn_)) pressedOn_ = nullptr;
  if (!Live(dragging_)) dragging_ = nullptr;
  if (!Live(openDropdown_)) openDropdown_ = nullptr;
  lastHit_ = nullptr;

  // Comes before the hit test so that a click on the list does not reach a widget lying under it.
  // Clearing pressedOn_ makes the coming release do nothing, so a click on the dropdown itself
  // closes the list without opening it again.
  if (mouse.pressed && openDropdown_) {
    // A click while a list is open picks an option or closes the list.
    if (const UiItem* item = layout.Find(openDropdown_)) {
      const int count = static_cast<int>(openDropdown_->dropdownImpl()->options().size());
      for (int i = 0; i < count; ++i)
        if (DropdownOption(*item, i).Contains(mouse.x, mouse.y)) {
          PlayerActions::SetDropdown(*openDropdown_, i);
          lastHit_ = openDropdown_;
        }
    }
    openDropdown_ = nullptr;
    pressedOn_ = nullptr;
    return true;
  }

  const UiItem* hit = layout.HitTest(mouse.x, mouse.y);
  if (hit && !Live(hit->object)) hit = nullptr;
  // Taken before the state changes below, so the release that ends a press or drag still counts as
  // the UI's even when the pointer has left the widgets.
  bool used = hit != nullptr || pressedOn_ != nullptr || dragging_ != nullptr;
  if (mouse.pressed) {
    pressedOn_ = hit ? hit->object : nullptr;
    if (hit && hit->kind == UiKind::Slider) dragging_ = hit->object;
  }
  // A drag follows dragging_ and not hit, so it goes on when the pointer leaves the slider. The
  // call in which the button comes up still sets the value once more before the drag ends.
  if (dragging_) {
    if (const UiItem* item = layout.Find(dragging_); item && item->rect.w > 0.f) {
      const rt::SliderImpl& s = *dragging_->sliderImpl();
      const float t = std::clamp((mouse.x - item->rect.x) / item->rect.w, 0.f, 1.f);
      PlayerActions::SetSlider(*dragging_, s.minValue() + t * (s.maxValue() - s.minValue()));
      lastHit_ = dragging_;
    }
    if (!mouse.down) dragging_ = nullptr;
  }
  if (mouse.released) {
    // The action happens on release, and only over the widget where the press began, so sliding
    // off cancels it. The press is handled above, so a press and release in the same call still
    // work.
    if (hit && hit->object == pressedOn_) {
      rt::Object& o = *hit->object;
      lastHit_ = &o;
      switch (hit->kind) {
        case UiKind::Button:
          PlayerActions::Press(o);
          break;
        case UiKind::Toggle:
          PlayerActions::SetToggle(o, !o.toggleImpl()->isOn());
          break;
        case UiKind::Dropdown:
          if (rt::PlayerCanUseWidget(o)) openDropdown_ = &o;
          break;
        default:
          break;
      }
    }
    pressedOn_ = nullptr;
  }
  return used;
}

}  // namespace centurion::desktop
