#include "desktop/UiLayout.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <nlohmann/json.hpp>

namespace centurion::desktop {
namespace {

// Reference sizes of the automatic layout (pixels of the 1280x720 screen).
constexpr float kPad = 16.f;
constexpr float kGap = 6.f;
constexpr float kColumn = 420.f;
constexpr float kRow = 44.f;
constexpr float kSliderRow = 36.f;
constexpr float kBarRow = 18.f;
constexpr float kCellWidth = 124.f;
constexpr float kDefaultFont = 22.f;
constexpr std::size_t kGridAt = 6;

bool NamedLikeOverlay(const std::string& name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"fade", "overlay", "background", "flash", "blood"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace

bool IsStar(const rt::Object& object) {
  if (!object.imageImpl() || object.labelImpl() || object.buttonImpl()) return false;
  std::string lower(object.name());
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("star") != std::string::npos;
}

namespace {

const rt::LabelImpl* FirstLabel(const rt::Object& object) {
  if (object.labelImpl()) return object.labelImpl();
  for (const auto& child : object.childObjects())
    if (child->activeSelf())
      if (const rt::LabelImpl* found = FirstLabel(*child)) return found;
  return nullptr;
}

// "PauseButton" reads "Pause", "DoubleMoneyButton" "Double Money": a caption for a
// button whose scene gives it no label.
std::string CaptionFromName(const std::string& name) {
  std::string base = name;
  for (const char* suffix : {"Button", "button", "Btn"})
    if (base.size() > std::strlen(suffix) && base.ends_with(suffix))
      base.resize(base.size() - std::strlen(suffix));
  std::string out;
  for (std::size_t i = 0; i < base.size(); ++i) {
    const char c = base[i] == '_' ? ' ' : base[i];
    if (i > 0 && std::isupper(static_cast<unsigned char>(c)) &&
        std::islower(static_cast<unsigned char>(base[i - 1])))
      out += ' ';
    out += c;
  }
  return out;
}

float EffectiveAlpha(const rt::GraphicImpl* g) { return g ? g->color().a * g->alpha() : 0.f; }

}  // namespace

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

void UiLayout::Flow::EndGrid() {
  if (!grid) return;
  grid = false;
  y = rowBottom + kGap * scale;
  top = y;  // later columns start below the grid
}

void UiLayout::Build(rt::World& world, const LayoutSource& layouts, float width, float height) {
  layouts_ = &layouts;
  scale_ = LayoutSpec::ScaleFor(width, height);
  items_.clear();
  const Rect window{0.f, 0.f, width, height};
  Flow flow;
  flow.area = window;
  flow.scale = scale_;
  flow.x = flow.y = flow.top = kPad * scale_;
  flow.columnWidth = std::max(40.f, std::min(kColumn * scale_, width - 2.f * kPad * scale_));
  for (const auto& root : world.sceneRoots())
    if (!root->destroyed()) Place(*root, flow, window);
  for (const auto& root : world.keptRoots())
    if (!root->destroyed()) Place(*root, flow, window);
}

bool UiLayout::IsInteractive(const rt::Object& o) const {
  return o.buttonImpl() || o.sliderImpl() || o.toggleImpl() || o.dropdownImpl();
}

bool UiLayout::HasDrawableBelow(const rt::Object& object) const {
  for (const auto& child : object.childObjects()) {
    if (!child->activeSelf()) continue;
    if (child->labelImpl() || child->imageImpl() || IsInteractive(*child) || HasDrawableBelow(*child))
      return true;
  }
  return false;
}

void UiLayout::Place(rt::Object& object, Flow& flow, const Rect& parentRect) {
  if (!object.activeSelf() || object.destroyed()) return;
  const LayoutSpec* spec = layouts_->Find(object.path());
  if (spec && spec->hidden) return;

  UiItem item;
  item.object = &object;
  bool drawn = true;
  if (object.buttonImpl())
    item.kind = UiKind::Button;
  else if (object.sliderImpl())
    item.kind = UiKind::Slider;
  else if (object.toggleImpl())
    item.kind = UiKind::Toggle;
  else if (object.dropdownImpl())
    item.kind = UiKind::Dropdown;
  else if (object.labelImpl())
    item.kind = UiKind::Label;
  else if (object.imageImpl())
    item.kind = HasDrawableBelow(object)          ? UiKind::Panel
                : NamedLikeOverlay(object.name()) ? UiKind::Overlay
                                                  : UiKind::Image;
  else
    drawn = false;

  item.fontPx = (spec ? spec->font : kDefaultFont) * scale_;
  item.align = spec ? spec->align : TextAlign::Default;
  const bool interactive = IsInteractive(object);
  if (interactive) {
    item.captionLabel = FirstLabel(object);
    if (item.captionLabel)
      item.caption = item.captionLabel->text();
    else
      item.caption = CaptionFromName(object.name());
  }

  if (spec) {
    item.rect = spec->Resolve(parentRect, scale_);
    item.automatic = false;
  } else if (drawn) {
    switch (item.kind) {
      case UiKind::Button:
      case UiKind::Toggle:
      case UiKind::Dropdown:
        item.rect =
            flow.wantGrid ? flow.NextCell(kCellWidth * scale_, kRow * scale_) : flow.Next(kRow * scale_);
        break;
      case UiKind::Slider:
        item.rect = flow.Next(kSliderRow * scale_);
        break;
      case UiKind::Label: {
        item.rect = flow.Next(item.fontPx * 1.45f);
        // A long line may run past its column, within the area.
        const float wanted = static_cast<float>(object.labelImpl()->text().size()) * item.fontPx * 0.55f;
        item.rect.w =
            std::max(item.rect.w, std::min(wanted, flow.area.right() - kPad * scale_ - item.rect.x));
        break;
      }
      case UiKind::Overlay:
        item.rect = parentRect;
        break;
      case UiKind::Image:
        item.rect = flow.wantGrid ? flow.NextCell(kRow * scale_, kRow * scale_) : flow.Next(kBarRow * scale_);
        break;
      case UiKind::Panel:
        break;  // wraps its children, below
    }
  }
  const std::size_t index = items_.size();
  if (drawn) items_.push_back(item);
  if (interactive) return;  // its labels and images are its caption and look

  if (spec) {
    Flow inner;
    inner.area = item.rect;
    inner.scale = scale_;
    inner.x = item.rect.x + kPad * scale_ * 0.5f;
    inner.y = inner.top = item.rect.y + kPad * scale_ * 0.5f;
    inner.columnWidth = std::max(20.f, std::min(kColumn * scale_, item.rect.w - kPad * scale_));
    PlaceChildren(object, inner, item.rect);
  } else {
    PlaceChildren(object, flow, parentRect);
  }

  if (drawn && !spec && item.kind == UiKind::Panel) {
    // The panel is the box around what it holds.
    bool any = false;
    Rect box;
    for (std::size_t i = index + 1; i < items_.size(); ++i) {
      const Rect& r = items_[i].rect;
      if (items_[i].kind == UiKind::Overlay) continue;
      if (!any) box = r;
      const float x0 = std::min(box.x, r.x), y0 = std::min(box.y, r.y);
      const float x1 = std::max(box.right(), r.right()), y1 = std::max(box.bottom(), r.bottom());
      box = {x0, y0, x1 - x0, y1 - y0};
      any = true;
    }
    if (!any) {
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
      const float pad = kGap * scale_;
      items_[index].rect = {box.x - pad, box.y - pad, box.w + 2 * pad, box.h + 2 * pad};
    }
  }
}

void UiLayout::PlaceChildren(rt::Object& object, Flow& flow, const Rect& parentRect) {
  auto gridCandidate = [&](const rt::Object& child) {
    return child.activeSelf() && child.buttonImpl() && !layouts_->Find(child.path());
  };
  const auto& children = object.childObjects();
  const std::size_t candidates = static_cast<std::size_t>(
      std::count_if(children.begin(), children.end(), [&](const auto& c) { return gridCandidate(*c); }));
  const bool useGrid = candidates >= kGridAt;
  for (const auto& child : children) {
    // Star images stand side by side, like the buttons of a grid.
    flow.wantGrid = (useGrid && gridCandidate(*child)) || (IsStar(*child) && !layouts_->Find(child->path()));
    if (!flow.wantGrid) flow.EndGrid();
    Place(*child, flow, parentRect);
  }
  flow.wantGrid = false;
  flow.EndGrid();
}

const UiItem* UiLayout::HitTest(float x, float y) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->rect.Contains(x, y)) continue;
    switch (it->kind) {
      case UiKind::Button:
      case UiKind::Slider:
      case UiKind::Toggle:
      case UiKind::Dropdown:
        return &*it;
      case UiKind::Overlay:
      case UiKind::Panel:
        if (EffectiveAlpha(it->object->graphic()) > 0.05f) return nullptr;
        break;
      default:
        break;
    }
  }
  return nullptr;
}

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
    case UiKind::Toggle:
      return "toggle";
    case UiKind::Dropdown:
      return "dropdown";
  }
  return "?";
}

std::string UiLayout::Describe() const {
  nlohmann::json out = nlohmann::json::array();
  for (const UiItem& item : items_) {
    std::string text = item.caption;
    if (item.kind == UiKind::Label && item.object->labelImpl()) text = item.object->labelImpl()->text();
    out.push_back({{"path", item.object->path()},
                   {"kind", KindName(item.kind)},
                   {"rect", {item.rect.x, item.rect.y, item.rect.w, item.rect.h}},
                   {"text", text},
                   {"auto", item.automatic}});
  }
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace centurion::desktop
