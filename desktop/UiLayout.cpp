#include "desktop/UiLayout.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/Services.h"
#include "runtime/PlayerInput.h"

namespace centurion::desktop {
namespace {

// Reference sizes of the automatic layout (pixels of the 1280x720 screen).
constexpr float kPad = 16.f;
constexpr float kGap = 6.f;
constexpr float kColumn = 420.f;
constexpr float kRow = 48.f;
constexpr float kSliderRow = 40.f;
constexpr float kBarRow = 18.f;
constexpr float kCellWidth = 124.f;
constexpr float kDefaultFont = 22.f;
constexpr float kTitleFont = 44.f;
constexpr float kReasonFont = 18.f;
constexpr float kBadgeFont = 20.f;
constexpr float kCaptionFont = 24.f;
constexpr std::size_t kGridAt = 6;
// A captioned row gives its left part to the caption, more where its words need it
// (and a control's value keeps at least the rest).
constexpr float kCaptionShare = 0.5f;
constexpr float kMaxCaptionShare = 0.72f;
// Labels set this large are titles or big numbers: the display face writes them.
constexpr float kDisplayFromPx = 30.f;

// Searches depth first, the object itself before its children and the children in their order,
// skipping inactive subtrees. The activity of the starting object is left to the caller.
const rt::LabelImpl* FirstLabel(const rt::Object& object) {
  if (object.labelImpl()) return object.labelImpl();
  for (const auto& child : object.childObjects())
    if (child->activeSelf())
      if (const rt::LabelImpl* found = FirstLabel(*child)) return found;
  return nullptr;
}

// The product of the two alphas, so either one at 0 hides the graphic. No graphic counts as fully
// transparent, which lets HitTest see through a bare container.
float EffectiveAlpha(const rt::GraphicImpl* g) { return g ? g->color().a * g->alpha() : 0.f; }

// Whether the object's path (its names from the root, joined by '/') is `path`,
// compared name by name from the end, so no path is built.
bool HasPath(const GameObject& object, std::string_view path) {
  for (const GameObject* o = &object;;) {
    if (!path.ends_with(o->name())) return false;
    path.remove_suffix(o->name().size());
    o = o->parent();
    if (!o) return path.empty();
    if (!path.ends_with('/')) return false;
    path.remove_suffix(1);
  }
}

// Whether the object lies below the one at `path` (names hold no '/').
bool IsBelowPath(const GameObject& object, std::string_view path) {
  for (const GameObject* o = object.parent(); o; o = o->parent())
    if (HasPath(*o, path)) return true;
  return false;
}

}  // namespace

// Only a bare image can be a badge, and the parent's layout looks it up by the child's name, not
// its path. Before the first Build there are no layouts and the answer is None.
Badge UiLayout::BadgeOf(const rt::Object& object) const {
  if (!layouts_ || !object.parent() || !object.imageImpl() || object.labelImpl() || object.buttonImpl())
    return Badge::None;
  const LayoutSpec* parent = layouts_->Find(object.parent()->path());
  return parent ? parent->BadgeOf(object.name()) : Badge::None;
}

bool UiItem::TakesInput() const {
  switch (kind) {
    case UiKind::Button:
    case UiKind::Slider:
    case UiKind::Toggle:
    case UiKind::Dropdown:
      return !inert && rt::PlayerCanUseWidget(*object);
    default:
      return false;
  }
}

// The suffix keeps a decoration apart from the widget it shares an object with: the title of
// "Menu" is "Menu#title".
std::string UiItem::Path() const {
  return IsDecoration(kind) ? object->path() + "#" + UiLayout::KindName(kind) : object->path();
}

// Hands out the next row and moves y past it. A row that would cross the bottom margin starts a
// new column, unless it is already at the column's top: a row taller than the area would otherwise
// leave an empty column behind. At scale 1 in an area 720 high, rows of 48 start at 16, 70, 124
// and so on; the twelfth ends at 658, and the thirteenth would end at 712, past 704, so it opens
// the next column.
Rect UiLayout::Flow::Next(float height) {
  const float pad = kPad * scale, gap = kGap * scale;
  if (y + height > area.bottom() - pad && y > top + 0.5f) {
    x += columnWidth + gap * 2.f;
    y = top;
  }
  const Rect r{x, y, columnWidth, height};
  y += height + gap;
  return r;
}

// Cells run to the right margin of the whole area, not just of the column. The first call opens
// the grid at the flow's position. At scale 1 in an area 1280 wide, cells of 124 start every 130
// from 16; the ninth ends at 1180, and the tenth would end at 1310, past 1264, so it begins a new
// row. y stays where it was until EndGrid.
Rect UiLayout::Flow::NextCell(float width, float height) {
  const float pad = kPad * scale, gap = kGap * scale;
  if (!grid) {
    grid = true;
    cellX = x;
    rowTop = y;
  }
  if (cellX + width > area.right() - pad && cellX > x + 0.5f) {
    cellX = x;
    rowTop += height + gap;
  }
  const Rect r{cellX, rowTop, width, height};
  cellX += width + gap;
  rowBottom = rowTop + height;
  return r;
}

// Moves the flow below the last row of cells. Does nothing without an open grid, so PlaceChildren
// can call it before every ordinary child.
void UiLayout::Flow::EndGrid() {
  if (!grid) return;
  grid = false;
  y = rowBottom + kGap * scale;
  top = y;  // later columns start below the grid
}

float UiLayout::TextWidth(Face face, float px, std::string_view text) const {
  // Without the window's faces: about half the height per letter, as DejaVu Sans is.
  return measure_ ? measure_(face, px, text) : static_cast<float>(text.size()) * px * 0.55f;
}

float UiLayout::FontPx(float referencePx) const { return std::max(kMinFontPx, referencePx * textScale_); }

void UiLayout::Build(rt::World& world, const LayoutSource& layouts, float width, float height) {
  world_ = &world;
  layouts_ = &layouts;
  band_ = 0;
  items_.clear();
  hudHolders_.clear();
  window_ = {0.f, 0.f, width, height};
  // Margins that would leave less than half the window are ignored.
  const float left = std::max(0.f, insets_.x), top = std::max(0.f, insets_.y);
  const float right = std::max(0.f, insets_.w), bottom = std::max(0.f, insets_.h);
  safe_ = left + right < width * 0.5f && top + bottom < height * 0.5f
              ? Rect{left, top, width - left - right, height - top - bottom}
              : window_;
  scale_ = LayoutSpec::ScaleFor(safe_.w, safe_.h);
  textScale_ = LayoutSpec::TextScaleFor(safe_.w, safe_.h, dpi_);
  Flow flow;
  flow.area = safe_;
  flow.scale = scale_;
  flow.x = safe_.x + kPad * scale_;
  flow.y = flow.top = safe_.y + kPad * scale_;
  flow.columnWidth = std::max(40.f, std::min(kColumn * scale_, safe_.w - 2.f * kPad * scale_));
  for (const auto& root : world.sceneRoots())
    if (!root->destroyed()) Place(*root, flow, safe_);
  for (const auto& root : world.keptRoots())
    if (!root->destroyed()) Place(*root, flow, safe_);
  Finish();
}

namespace {

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

}  // namespace

// A modal screen's card never cuts the fight's readouts beneath it (a readout half hidden
// reads as a wrong number, "Health 9"): one it would cut is left out, whole, with its
// caption and plate. A menu beneath a card stays as it is, dimmed. The holders are the
// placed objects marked "hud"; a button's count badge, not placed on its own, goes with
// its button.
bool UiLayout::InHud(const rt::Object& object) const {
  for (const GameObject* o = &object; o; o = o->parent())
    if (std::find(hudHolders_.begin(), hudHolders_.end(), o) != hudHolders_.end()) return true;
  return false;
}

void UiLayout::LeaveOutWhatCardsCut() {
  std::vector<const UiItem*> cards;
  for (const UiItem& item : items_)
    if (item.kind == UiKind::Panel && item.spec && item.spec->modal) cards.push_back(&item);
  if (cards.empty()) return;
  std::vector<const rt::Object*> cut;
  for (const UiItem& item : items_) {
    if (item.kind == UiKind::Panel || item.kind == UiKind::Overlay || item.kind == UiKind::Backdrop) continue;
    if (!InHud(*item.object)) continue;
    for (const UiItem* card : cards) {
      if (item.band >= card->band) continue;
      for (const Rect& r : {item.rect, item.plate})
        if (r.w > 0.f && r.h > 0.f && Overlaps(r, card->rect) && !Inside(r, card->rect))
          cut.push_back(item.object);
    }
  }
  std::erase_if(items_, [&](const UiItem& item) {
    return item.band == 0 && std::find(cut.begin(), cut.end(), item.object) != cut.end();
  });
}

void UiLayout::Finish() {
  // Modal screens draw over the rest (fades included), the deepest last.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const UiItem& a, const UiItem& b) { return a.band < b.band; });
  LeaveOutWhatCardsCut();
  std::size_t topBackdrop = 0;
  bool any = false;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].kind == UiKind::Backdrop) {
      topBackdrop = i;
      any = true;
    }
  if (any)
    for (std::size_t i = 0; i < topBackdrop; ++i) items_[i].inert = true;
  int layer = 0;
  for (UiItem& item : items_) {
    if (item.kind == UiKind::Backdrop) ++layer;
    item.layer = layer;
  }
}

bool UiLayout::IsInteractive(const rt::Object& o) const {
  return rt::PlayerWidgetOf(o) != rt::PlayerWidget::None;
}

// An inactive child hides its whole subtree, so the search does not descend into it.
bool UiLayout::HasDrawableBelow(const rt::Object& object) const {
  for (const auto& child : object.childObjects()) {
    if (!child->activeSelf()) continue;
    if (child->labelImpl() || child->imageImpl() || IsInteractive(*child) || HasDrawableBelow(*child))
      return true;
  }
  return false;
}

UiKind UiLayout::KindOf(const rt::Object& object, const LayoutSpec* spec) const {
  if (object.buttonImpl()) return UiKind::Button;
  if (object.sliderImpl())
    return object.sliderImpl()->interactable() && !(spec && spec->style == Style::Bar) ? UiKind::Slider
                                                                                       : UiKind::Bar;
  if (object.toggleImpl()) return UiKind::Toggle;
  if (object.dropdownImpl()) return UiKind::Dropdown;
  if (object.labelImpl()) return UiKind::Label;
  if (spec && spec->overlay) return UiKind::Overlay;
  if (spec && spec->modal) return UiKind::Panel;
  return HasDrawableBelow(object) ? UiKind::Panel : UiKind::Image;
}

// A screen-wide backdrop or fade runs under a notch too, edge to edge as on a phone;
// only what the player reads or touches keeps to the safe area.
Rect UiLayout::EdgeToEdge(const Rect& parentRect) const { return parentRect == safe_ ? window_ : parentRect; }

// Grows each side evenly, then shifts the result into the safe area: with a side of 60, a rect 40
// wide at x 100 becomes 60 wide at x 90. The size is capped at the safe area first because
// std::clamp needs a lower bound no greater than its upper one.
Rect UiLayout::GrownToThumb(const Rect& rect) const {
  const float side = LayoutSpec::ThumbPx(scale_, dpi_);
  const float w = std::min(std::max(rect.w, side), safe_.w), h = std::min(std::max(rect.h, side), safe_.h);
  Rect grown{rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
  grown.x = std::clamp(grown.x, safe_.x, safe_.right() - w);
  grown.y = std::clamp(grown.y, safe_.y, safe_.bottom() - h);
  return grown;
}

// Gives an object without a placed rect its share of the flow, advancing the flow as it goes. An
// overlay takes the parent's rect and uses up no row.
void UiLayout::PlaceAutomatic(UiItem& item, Flow& flow, const Rect& parentRect) const {
  switch (item.kind) {
    case UiKind::Button:
    case UiKind::Toggle:
    case UiKind::Dropdown:
      item.rect =
          flow.wantGrid ? flow.NextCell(kCellWidth * scale_, kRow * scale_) : flow.Next(kRow * scale_);
      break;
    case UiKind::Slider:
    case UiKind::Bar:
      item.rect = flow.Next(kSliderRow * scale_);
      break;
    case UiKind::Label: {
      item.rect = flow.Next(item.fontPx * 1.45f);
      // A long line may run past its column, within the area.
      const float wanted = static_cast<float>(item.object->labelImpl()->text().size()) * item.fontPx * 0.55f;
      // The width is estimated from the text's length: 60 characters at 22 px ask for 726 px, more
      // than a column of 420. The estimate only widens the rect, and the area's right margin
      // limits it.
      item.rect.w = std::max(item.rect.w, std::min(wanted, flow.area.right() - kPad * scale_ - item.rect.x));
      break;
    }
    case UiKind::Overlay:
      item.rect = EdgeToEdge(parentRect);
      break;
    case UiKind::Image:
      item.rect = flow.wantGrid ? flow.NextCell(kRow * scale_, kRow * scale_) : flow.Next(kBarRow * scale_);
      break;
    default:
      break;  // a panel wraps its children (WrapPanel)
  }
}

void UiLayout::AddDecorations(const UiItem& item, Rect& content) {
  const LayoutSpec& spec = *item.spec;
  UiItem deco;
  deco.object = item.object;
  deco.band = band_;
  deco.spec = item.spec;
  deco.automatic = item.automatic;
  if (!spec.title.empty()) {
    deco.kind = UiKind::Title;
    deco.caption = spec.title;
    deco.fontPx = FontPx(std::max(kTitleFont, spec.font));
    deco.align = spec.align == TextAlign::Default ? TextAlign::Center : spec.align;
    const float h = std::max(std::max(kTitleFont, spec.font) * scale_, deco.fontPx) * 1.4f;
    // As wide as its words (bold glyphs average about 0.62 of the height), so the
    // title's rect says where it is drawn.
    // A logo's emblem stands beside its words.
    const float w = std::min(
        content.w - kPad * scale_ * 2.f,
        static_cast<float>(spec.title.size()) * deco.fontPx * 0.62f + kPad * scale_ + (spec.logo ? h : 0.f));
    const float x = deco.align == TextAlign::Left    ? content.x + kPad * scale_
                    : deco.align == TextAlign::Right ? content.right() - kPad * scale_ - w
                                                     : content.x + (content.w - w) * 0.5f;
    deco.rect = {x, content.y + kPad * scale_, w, h};
    items_.push_back(deco);
    content.y += h + kPad * scale_;
    content.h = std::max(0.f, content.h - h - kPad * scale_);
  }
  if (spec.stars) {
    deco.kind = UiKind::Stars;
    deco.caption.clear();
    deco.litStars = CountStars(*spec.stars);
    const float h = 64.f * scale_;
    deco.rect = {content.x + content.w * 0.5f - h * 2.f, content.y, h * 4.f, h};
    items_.push_back(deco);
    content.y += h;
    content.h = std::max(0.f, content.h - h);
  }
}

void UiLayout::AddBadges(const UiItem& item) {
  // Labels below a button other than its caption: counts shown on the button's corner
  // (a line of words under the caption is drawn with the button).
  std::vector<const rt::Object*> pending{item.object};
  while (!pending.empty()) {
    const rt::Object* o = pending.back();
    pending.pop_back();
    for (const auto& child : o->childObjects()) {
      if (!child->activeSelf()) continue;
      pending.push_back(child.get());
      const rt::LabelImpl* label = child->labelImpl();
      if (!label || label == item.captionLabel || label->text().empty()) continue;
      if (o == item.object && item.spec && item.spec->BadgeOf(child->name()) == Badge::Line) continue;
      UiItem badge;
      badge.object = child.get();
      badge.kind = UiKind::Badge;
      badge.caption = label->text();
      badge.band = band_;
      badge.automatic = item.automatic;
      badge.fontPx = FontPx(kBadgeFont);
      const float s = std::max(badge.fontPx * 1.5f, item.rect.h * 0.5f);
      badge.rect = {item.rect.right() - s * 0.75f, item.rect.y - s * 0.25f, s, s};
      items_.push_back(badge);
    }
  }
}

// A path that leads to no object counts as inactive, as does any path before the first Build.
bool UiLayout::IsActivePath(const std::string& path) const {
  const GameObject* o = world_ ? world_->FindObject(path) : nullptr;
  return o && o->activeInHierarchy();
}

bool UiLayout::ShownNow(const LayoutSpec& spec) const {
  // A control for something this platform does not have (a store's rating, a share
  // sheet) is left out; the scene keeps it.
  if (!spec.needs.empty() && std::find(features_.begin(), features_.end(), spec.needs) == features_.end())
    return false;
  if (!spec.shownWhen.empty() && !IsActivePath(spec.shownWhen)) return false;
  return spec.hiddenWhen.empty() || !IsActivePath(spec.hiddenWhen);
}

std::optional<float> UiLayout::ReadNumber(const std::string& path) const {
  const auto dot = path.find('.');
  if (!world_ || dot == std::string::npos) return std::nullopt;
  const ClassInfo* cls = world_->registry().Find(path.substr(0, dot));
  const FieldInfo* field = cls ? cls->FindField(path.substr(dot + 1)) : nullptr;
  if (!field || !field->get) return std::nullopt;
  const auto live = world_->ComponentsOfClass(cls->name);
  if (live.empty() && !field->isStatic) return std::nullopt;
  const Value value = field->get(live.empty() ? nullptr : live.front());
  if (const float* f = std::get_if<float>(&value)) return *f;
  if (const std::int32_t* i = std::get_if<std::int32_t>(&value)) return static_cast<float>(*i);
  return std::nullopt;
}

int UiLayout::CountStars(const StarSource& stars) const {
  const std::optional<float> number = ReadNumber(stars.field);
  if (!number) return 0;
  return static_cast<int>(
      std::count_if(stars.thresholds.begin(), stars.thresholds.end(), [&](float t) { return *number >= t; }));
}

void UiLayout::ReadRowFacts(const LayoutSpec& spec, UiItem& item) const {
  if (!spec.price.empty())
    if (const auto price = ReadNumber(spec.price)) item.price = static_cast<std::int32_t>(*price);
  if (!spec.count.empty())
    if (const auto count = ReadNumber(spec.count)) item.count = static_cast<std::int32_t>(*count);
  if (!spec.ownedKey.empty() && services().prefs) item.owned = prefs().GetInt(spec.ownedKey) == 1;
  // What costs nothing is every player's (the gun each one starts with).
  if (!spec.ownedKey.empty() && item.price == 0) item.owned = true;
}

float UiLayout::LoadingProgress(const LoadingSource& loading) const {
  const float seconds = ReadNumber(loading.field).value_or(0.f) + loading.extra;
  if (!world_ || !(seconds > 0.f)) return 1.f;
  return std::clamp(world_->TimeSinceLevelLoad() / seconds, 0.f, 1.f);
}

void UiLayout::Place(rt::Object& object, Flow& flow, const Rect& parentRect) {
  if (!object.activeSelf() || object.destroyed()) return;
  const LayoutSpec* spec = layouts_->Find(object.path());
  if (spec && (spec->hidden || spec->gui || !ShownNow(*spec))) return;
  if (spec && spec->hud) hudHolders_.push_back(&object);
  const bool modal = spec && spec->modal;
  if (modal) {
    ++band_;
    UiItem backdrop;
    backdrop.object = &object;
    backdrop.kind = UiKind::Backdrop;
    backdrop.rect = window_;
    backdrop.band = band_;
    items_.push_back(backdrop);
  }

  UiItem item;
  item.object = &object;
  item.spec = spec;
  item.band = band_;
  const bool drawn =
      object.buttonImpl() || object.sliderImpl() || object.toggleImpl() || object.dropdownImpl() ||
      object.labelImpl() || object.imageImpl() || modal ||
      (spec && (!spec->title.empty() || (spec->style != Style::None && spec->style != Style::Ghost)));
  item.kind = KindOf(object, spec);
  item.fontPx = FontPx(spec ? spec->font : kDefaultFont);
  item.align = spec ? spec->align : TextAlign::Default;
  const bool interactive = IsInteractive(object);
  if (interactive) {
    // The words come from the scene (a label) or the layout data, never from a name.
    item.captionLabel = FirstLabel(object);
    if (item.captionLabel)
      item.caption = item.captionLabel->text();
    else if (spec)
      item.caption = spec->text;
  }

  if (spec && spec->style == Style::Lock) item.caption = "Locked";
  if (spec && spec->loading) item.progress = LoadingProgress(*spec->loading);
  if (spec) ReadRowFacts(*spec, item);
  const bool placed = spec && spec->placed;
  if (placed) {
    item.rect = spec->Resolve(item.kind == UiKind::Overlay ? EdgeToEdge(parentRect) : parentRect, scale_);
    // Every control a finger presses is a thumb across on a touch screen; the fight's
    // marked ones while its touch controls show.
    if ((spec->thumb && thumbSized_) || (touch_ && interactive && rt::PlayerCanUseWidget(object)))
      item.rect = GrownToThumb(item.rect);
    item.automatic = false;
  } else if (drawn) {
    PlaceAutomatic(item, flow, parentRect);
  }
  if (interactive && spec && !spec->keyHint.empty() && !thumbSized_ && !touch_) AddKeyHint(item, *spec);
  Rect content = item.rect;  // where the children go; decorations may take a part
  // A readout over the 3D view stands on a plate; a captioned one's plate is drawn with
  // its caption, which comes first, so it lies under both.
  if (spec && spec->style == Style::Plate) item.plate = item.rect;
  if (spec && spec->plate) item.plate = spec->ResolveRect(*spec->plate, parentRect, scale_);
  if (placed && spec->grow) Widen(item.rect, item.plate, WordsWidth(item, *spec), *spec);
  if (placed && !spec->after.empty()) Follow(item.rect, item.plate, spec->after);
  if (spec && !spec->caption.empty() && item.kind != UiKind::Panel) AddCaptionRow(item);
  const std::size_t index = items_.size();
  if (drawn) items_.push_back(item);
  if (drawn && spec && placed) AddDecorations(item, content);
  if (interactive) {
    if (item.kind == UiKind::Button) AddBadges(item);
    if (spec && !spec->reason.empty() && !rt::PlayerCanUseWidget(object)) AddReason(item);
  } else {
    PlaceInside(object, placed ? &content : nullptr, flow, parentRect);
    if (drawn && !placed && item.kind == UiKind::Panel) WrapPanel(index);
    if (drawn && placed && spec->wrap) WrapCard(index);
  }
  if (modal) --band_;
}

Face UiLayout::LabelFace(const LayoutSpec* spec) {
  if (spec && (spec->font >= kDisplayFromPx || spec->style == Style::Heading)) return Face::Display;
  return spec && spec->style == Style::Coin ? Face::Bold : Face::Text;
}

// What the widget's words need across: a button's caption with its padding, a label's
// text, a captioned row's caption and value side by side.
float UiLayout::WordsWidth(const UiItem& item, const LayoutSpec& spec) const {
  const float gap = kGap * scale_;
  if (item.kind == UiKind::Button) {
    // A count badge on its corner (AddBadges) keeps clear of the caption.
    const bool badged =
        std::any_of(item.object->childObjects().begin(), item.object->childObjects().end(),
                    [&](const auto& c) { return c->labelImpl() && c->labelImpl() != item.captionLabel; });
    return TextWidth(Face::Bold, item.fontPx, item.caption) + 2.f * std::min(12.f, item.rect.w * 0.06f) +
           2.f + (badged ? FontPx(kBadgeFont) * 1.2f : 0.f);
  }
  float words = 0.f;
  if (const rt::LabelImpl* label = item.object->labelImpl())
    words = TextWidth(LabelFace(&spec), item.fontPx, label->text());
  if (!spec.caption.empty())
    words += TextWidth(Face::Text, FontPx(std::min(spec.font, kCaptionFont)), spec.caption) + 2.f * gap;
  return words + 2.f;
}

void UiLayout::Widen(Rect& rect, Rect& plate, float width, const LayoutSpec& spec) const {
  const float more = width - rect.w;
  if (more <= 0.f) return;
  const float left = spec.RightAnchored() ? more : 0.f;
  rect = {rect.x - left, rect.y, rect.w + more, rect.h};
  if (plate.w > 0.f) plate = {plate.x - left, plate.y, plate.w + more, plate.h};
}

// Everything drawn for the object at path (its words, caption, plate and badges), or nothing.
std::optional<Rect> UiLayout::Footprint(const std::string& path) const {
  std::optional<Rect> box;
  auto add = [&box](const Rect& r) {
    if (r.w <= 0.f || r.h <= 0.f) return;
    if (!box) {
      box = r;
      return;
    }
    const float x0 = std::min(box->x, r.x), y0 = std::min(box->y, r.y);
    box = Rect{x0, y0, std::max(box->right(), r.right()) - x0, std::max(box->bottom(), r.bottom()) - y0};
  };
  for (const UiItem& i : items_) {
    // A button's count badge stands on its corner, partly outside it.
    if (HasPath(*i.object, path) || (i.kind == UiKind::Badge && IsBelowPath(*i.object, path))) {
      add(i.rect);
      add(i.plate);
    }
  }
  return box;
}

void UiLayout::Follow(Rect& rect, Rect& plate, const std::string& path) const {
  const std::optional<Rect> before = Footprint(path);
  if (!before) return;
  const float left = plate.w > 0.f ? std::min(plate.x, rect.x) : rect.x;
  const float shift = before->right() + kGap * 2.f * scale_ - left;
  if (shift <= 0.f) return;
  rect.x += shift;
  if (plate.w > 0.f) plate.x += shift;
}

Rect UiLayout::PlaceLoose(const LayoutSpec& spec, float minWidth) const {
  Rect rect = spec.Resolve(safe_, scale_), plate;
  if (spec.grow) Widen(rect, plate, minWidth, spec);
  if (!spec.after.empty()) Follow(rect, plate, spec.after);
  return rect;
}

// The key that presses a button, in its words ("Pause (Esc)"), where they still fit; a
// touch screen has no keys to name.
void UiLayout::AddKeyHint(UiItem& item, const LayoutSpec& spec) const {
  const std::string hinted = item.caption + " (" + spec.keyHint + ")";
  const float pad = std::min(12.f, item.rect.w * 0.06f);  // as the painter leaves
  if (TextWidth(Face::Bold, item.fontPx, hinted) <= item.rect.w - 2.f * pad) item.caption = hinted;
}

// A captioned row: the caption on the left, the value or control (item) on the right.
void UiLayout::AddCaptionRow(UiItem& item) {
  UiItem caption;
  caption.object = item.object;
  caption.kind = UiKind::Caption;
  caption.caption = item.spec->caption;
  caption.band = band_;
  caption.fontPx = FontPx(std::min(item.spec->font, kCaptionFont));
  caption.align = TextAlign::Left;
  caption.automatic = item.automatic;
  // The caption's share of the row, or what its words need where they need more (a
  // small window's text stays at the smallest size while the row shrinks).
  const float gap = kGap * scale_;
  const float words = TextWidth(Face::Text, caption.fontPx, caption.caption) + gap;
  // A label's value keeps what its own words need; a control at least its share.
  const rt::LabelImpl* label = item.object->labelImpl();
  const float value = label ? TextWidth(LabelFace(item.spec), item.fontPx, label->text()) + gap
                            : item.rect.w * (1.f - kMaxCaptionShare);
  const float captionW = std::min(std::max(item.rect.w * kCaptionShare, words), item.rect.w - value);
  caption.rect = {item.rect.x, item.rect.y, captionW, item.rect.h};
  caption.plate = std::exchange(item.plate, Rect{});
  items_.push_back(caption);
  item.rect = {item.rect.x + captionW + gap, item.rect.y, item.rect.w - captionW - gap, item.rect.h};
  if (item.kind == UiKind::Label && item.align == TextAlign::Default) item.align = TextAlign::Right;
}

// The layout's line under a control that says why it cannot be used now.
void UiLayout::AddReason(const UiItem& item) {
  UiItem reason;
  reason.object = item.object;
  reason.kind = UiKind::Reason;
  reason.caption = item.spec->reason;
  reason.band = band_;
  reason.automatic = item.automatic;
  reason.fontPx = FontPx(kReasonFont);
  reason.align = TextAlign::Center;
  const float h = reason.fontPx * 1.4f;
  reason.rect = {item.rect.x, item.rect.bottom() + kGap * scale_ * 0.5f, item.rect.w, h};
  items_.push_back(reason);
}

// The children of an object that is not a control: in a flow of their own inside its
// placed rect (content), or else in the flow the object itself is in.
void UiLayout::PlaceInside(rt::Object& object, const Rect* content, Flow& flow, const Rect& parentRect) {
  // Without a rect of its own the object leaves no mark on the flow: its children continue the
  // parent's rows.
  if (!content) return PlaceChildren(object, flow, parentRect);
  Flow inner;
  inner.area = *content;
  inner.scale = scale_;
  inner.x = content->x + kPad * scale_ * 0.5f;
  inner.y = inner.top = content->y + kPad * scale_ * 0.5f;
  // Half a pad on either side: at scale 1 a content 300 wide has one column of 284, starting 8 in.
  // The lower bound keeps the width positive in a very narrow rect.
  inner.columnWidth = std::max(20.f, std::min(kColumn * scale_, content->w - kPad * scale_));
  PlaceChildren(object, inner, *content);
}

// A card as tall as what shows in it (a button that went leaves no hole), staying
// centred where it is anchored at a centre.
void UiLayout::WrapCard(std::size_t index) {
  UiItem& card = items_[index];
  float bottom = card.rect.y;
  for (std::size_t i = index + 1; i < items_.size(); ++i)
    if (items_[i].kind != UiKind::Backdrop && items_[i].kind != UiKind::Overlay)
      bottom = std::max({bottom, items_[i].rect.bottom(), items_[i].plate.bottom()});
  const float height = std::min(card.rect.h, bottom - card.rect.y + kPad * 2.f * scale_);
  const float shrink = card.rect.h - height;
  if (shrink <= 0.f) return;
  card.rect.h = height;
  if (!card.spec->Centred()) return;
  const float dy = shrink * 0.5f;
  for (std::size_t i = index; i < items_.size(); ++i) {
    if (items_[i].kind == UiKind::Backdrop || items_[i].kind == UiKind::Overlay) continue;
    items_[i].rect.y += dy;
    if (items_[i].plate.h > 0.f) items_[i].plate.y += dy;
  }
}

// index must be the panel's position in items_, with its descendants after it, which is only so
// before Finish sorts.
void UiLayout::WrapPanel(std::size_t index) {
  // The panel is the box around what it holds.
  bool any = false;
  Rect box;
  for (std::size_t i = index + 1; i < items_.size(); ++i) {
    const Rect& r = items_[i].rect;
    // These cover the parent or the whole window and would stretch the box far beyond the panel's
    // real content.
    if (items_[i].kind == UiKind::Overlay || items_[i].kind == UiKind::Backdrop) continue;
    if (!any) box = r;
    const float x0 = std::min(box.x, r.x), y0 = std::min(box.y, r.y);
    const float x1 = std::max(box.right(), r.right()), y1 = std::max(box.bottom(), r.bottom());
    box = {x0, y0, x1 - x0, y1 - y0};
    any = true;
  }
  if (!any) {
    // A panel with nothing to hold is dropped, since it never got a rect.
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  } else {
    const float pad = kGap * scale_;
    // At scale 1, children at (10, 10) sized 20 by 20 and at (50, 20) sized 10 by 30 give a box 50
    // by 40 at (10, 10), and so a panel 62 by 52 at (4, 4).
    items_[index].rect = {box.x - pad, box.y - pad, box.w + 2 * pad, box.h + 2 * pad};
  }
}

void UiLayout::PlaceChildren(rt::Object& object, Flow& flow, const Rect& parentRect) {
  auto gridCandidate = [&](const rt::Object& child) {
    const LayoutSpec* spec = layouts_->Find(child.path());
    return child.activeSelf() && child.buttonImpl() && !(spec && spec->placed);
  };
  const auto& children = object.childObjects();
  // Counted before any child is placed, because the first button already has to know whether it is
  // a cell.
  const std::size_t candidates = static_cast<std::size_t>(
      std::count_if(children.begin(), children.end(), [&](const auto& c) { return gridCandidate(*c); }));
  const bool useGrid = candidates >= kGridAt;
  for (const auto& child : children) {
    // Star images stand side by side, like the buttons of a grid.
    const LayoutSpec* spec = layouts_->Find(child->path());
    flow.wantGrid =
        (useGrid && gridCandidate(*child)) || (BadgeOf(*child) == Badge::Star && !(spec && spec->placed));
    // An ordinary child closes the grid, and later candidates open a new one below it: three
    // buttons, a label and three more buttons give two rows of cells with the label between them.
    if (!flow.wantGrid) flow.EndGrid();
    Place(*child, flow, parentRect);
  }
  // The flow may be the caller's own, and Build places the next root in it without resetting it.
  // With a grid left open, y would still be at the top of the cells and the next row would cover
  // them.
  flow.wantGrid = false;
  flow.EndGrid();
}

// Searches from the top down. Labels, images, bars and the remaining decorations let the point
// through. The control found may be disabled, so a caller that acts on it has to ask TakesInput.
const UiItem* UiLayout::HitTest(float x, float y) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->rect.Contains(x, y)) continue;
    switch (it->kind) {
      case UiKind::Button:
      case UiKind::Slider:
      case UiKind::Toggle:
      case UiKind::Dropdown:
        return &*it;
      case UiKind::Backdrop:
        // A backdrop covers the whole window, so nothing under a modal screen can be reached.
        return nullptr;
      case UiKind::Overlay:
      case UiKind::Panel:
        // A modal panel stops the point even when transparent; other panels and overlays do so
        // only when visible. A colour alpha of 0.5 with a graphic alpha of 0.08 gives 0.04, which
        // lets the point through.
        if ((it->spec && it->spec->modal) || EffectiveAlpha(it->object->graphic()) > 0.05f) return nullptr;
        break;
      default:
        break;
    }
  }
  return nullptr;
}

bool UiLayout::ModalShown() const {
  return std::any_of(items_.begin(), items_.end(),
                     [](const UiItem& i) { return i.kind == UiKind::Backdrop; });
}

const UiItem* UiLayout::Find(const rt::Object* object) const {
  for (const UiItem& item : items_)
    if (item.object == object && !IsDecoration(item.kind)) return &item;
  return nullptr;
}

// Matches decorations too, when the path includes their "#kind" suffix.
const UiItem* UiLayout::FindPath(const std::string& path) const {
  for (const UiItem& item : items_)
    if (item.Path() == path) return &item;
  return nullptr;
}

// These names are also the suffixes in UiItem::Path, so changing one changes the paths that
// FindPath matches.
const char* UiLayout::KindName(UiKind kind) {
  switch (kind) {
    case UiKind::Panel:
      return "panel";
    case UiKind::Overlay:
      return "overlay";
    case UiKind::Image:
      return "image";
    case UiKind::Label:
      return "label";
    case UiKind::Button:
      return "button";
    case UiKind::Slider:
      return "slider";
    case UiKind::Bar:
      return "bar";
    case UiKind::Toggle:
      return "toggle";
    case UiKind::Dropdown:
      return "dropdown";
    case UiKind::Backdrop:
      return "backdrop";
    case UiKind::Title:
      return "title";
    case UiKind::Caption:
      return "caption";
    case UiKind::Stars:
      return "stars";
    case UiKind::Reason:
      return "reason";
    case UiKind::Badge:
      return "badge";
  }
  return "?";
}

nlohmann::json UiLayout::Describe() const {
  nlohmann::json out = nlohmann::json::array();
  for (const UiItem& item : items_) {
    std::string text = item.caption;
    bool hasText = !text.empty();
    if (item.kind == UiKind::Label && item.object->labelImpl()) {
      text = item.object->labelImpl()->text();
      hasText = true;
    }
    nlohmann::json entry = {{"path", item.Path()},
                            {"kind", KindName(item.kind)},
                            {"rect", {item.rect.x, item.rect.y, item.rect.w, item.rect.h}},
                            {"text", text},
                            {"input", item.TakesInput()},
                            {"layer", item.layer},
                            {"auto", item.automatic}};
    if (hasText) entry["font"] = item.fontPx;
    if (item.kind == UiKind::Stars) entry["lit"] = item.litStars;
    if (item.spec && item.spec->loading && !IsDecoration(item.kind)) entry["progress"] = item.progress;
    if (item.spec && !item.spec->picture.empty() && !IsDecoration(item.kind))
      entry["picture"] = item.spec->picture;
    if (item.plate.w > 0.f) entry["plate"] = {item.plate.x, item.plate.y, item.plate.w, item.plate.h};
    if (InHud(*item.object)) entry["hud"] = true;
    if (item.price >= 0) entry["price"] = item.price;
    if (item.count >= 0) entry["count"] = item.count;
    if (item.spec && !item.spec->ownedKey.empty()) entry["owned"] = item.owned;
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace centurion::desktop
