#include "desktop/WidgetPainter.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

#include "desktop/PlayerActions.h"

namespace centurion::desktop {
namespace {

ImU32 ToImU32(Color c, float alpha) {
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha));
}

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

Color Scale(Color c, float f) {
  return {std::min(1.f, c.r * f), std::min(1.f, c.g * f), std::min(1.f, c.b * f), c.a};
}

// Text colour that reads on the background: the label's own, unless too close to it.
Color Readable(Color text, Color background) {
  if (std::fabs(Luminance(text) - Luminance(background)) >= 0.35f) return text;
  return Luminance(background) > 0.5f ? Color{0.08f, 0.08f, 0.1f, text.a} : Color{1.f, 1.f, 1.f, text.a};
}

void DrawStar(ImDrawList& draw, ImVec2 c, float radius, ImU32 color) {
  ImVec2 points[10];
  for (int i = 0; i < 10; ++i) {
    const float angle = -1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float r = i % 2 == 0 ? radius : radius * 0.45f;
    points[i] = {c.x + std::cos(angle) * r, c.y + std::sin(angle) * r};
  }
  // A concave polygon: fill it as triangles around the centre.
  for (int i = 0; i < 10; ++i) draw.AddTriangleFilled(c, points[i], points[(i + 1) % 10], color);
}

// Star and lock images inside a button (a mission's earned stars, a locked mission).
void DrawBadges(ImDrawList& draw, const rt::Object& button, const Rect& r) {
  int star = 0;
  for (const auto& child : button.childObjects()) {
    if (!child->activeSelf() || !child->imageImpl()) continue;
    const rt::ImageImpl& image = *child->imageImpl();
    const Color c = image.color() == Color::White() ? Color{1.f, 0.82f, 0.2f, 1.f} : image.color();
    if (IsStar(*child)) {
      const float radius = std::min(r.h * 0.16f, r.w * 0.08f);
      DrawStar(
          draw,
          {r.x + r.w * 0.5f + (static_cast<float>(star++) - 1.f) * radius * 2.3f, r.bottom() - radius - 2.f},
          radius, ToImU32(c, image.alpha()));
    } else {
      std::string lower(child->name());
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char ch) { return std::tolower(ch); });
      if (lower.find("lock") == std::string::npos) continue;
      const float s = r.h * 0.22f;
      const ImVec2 at{r.right() - s * 1.6f, r.y + s * 0.8f};
      draw.AddRectFilled({at.x - s * 0.6f, at.y}, {at.x + s * 0.6f, at.y + s}, IM_COL32(230, 200, 60, 255),
                         2.f);
      draw.AddCircle({at.x, at.y}, s * 0.4f, IM_COL32(230, 200, 60, 255), 12, 2.f);
    }
  }
}

const Color kDefaultButton{0.20f, 0.33f, 0.52f, 1.f};
const Color kTrack{0.15f, 0.15f, 0.18f, 0.9f};
const Color kFill{0.30f, 0.62f, 0.95f, 1.f};

}  // namespace

void WidgetPainter::Draw(const UiLayout& layout, ImDrawList& draw, ImFont* font, const MouseState& mouse) {
  if (!Live(openDropdown_) || !openDropdown_->activeInHierarchy()) openDropdown_ = nullptr;
  const UiItem* open = nullptr;
  for (const UiItem& item : layout.items()) {
    DrawItem(item, draw, font, mouse);
    if (item.object == openDropdown_) open = &item;
  }
  if (open) {
    // The open list draws over everything else.
    const auto& options = open->object->dropdownImpl()->options();
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
      const Rect r = DropdownOption(*open, i);
      const bool hover = r.Contains(mouse.x, mouse.y);
      const bool current = i == open->object->dropdownImpl()->value();
      const Color bg = hover     ? Color{0.35f, 0.5f, 0.75f, 1.f}
                       : current ? Color{0.25f, 0.3f, 0.4f, 1.f}
                                 : Color{0.12f, 0.12f, 0.15f, 0.97f};
      draw.AddRectFilled({r.x, r.y}, {r.right(), r.bottom()}, ToImU32(bg, 1.f));
      DrawText(draw, font, {r.x + 8.f, r.y, r.w - 16.f, r.h}, options[static_cast<std::size_t>(i)],
               open->fontPx, IM_COL32_WHITE, TextAlign::Left);
    }
  }
}

void WidgetPainter::DrawText(ImDrawList& draw, ImFont* font, const Rect& r, const std::string& text,
                             float size, ImU32 color, TextAlign align) const {
  if (text.empty() || !font) return;
  ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.f, text.c_str());
  if (extent.x > r.w && extent.x > 0.f) {
    size = std::max(8.f, size * r.w / extent.x);
    extent = font->CalcTextSizeA(size, FLT_MAX, 0.f, text.c_str());
  }
  float x = r.x;
  if (align == TextAlign::Center) x = r.x + (r.w - extent.x) * 0.5f;
  if (align == TextAlign::Right) x = r.right() - extent.x;
  const float y = r.y + (r.h - extent.y) * 0.5f;
  // A soft shadow keeps light text readable on light backgrounds and dark on dark.
  const ImU32 alphaBits = color & IM_COL32_A_MASK;
  const int lum = static_cast<int>((color & 0xFF) + ((color >> 8) & 0xFF) + ((color >> 16) & 0xFF)) / 3;
  const ImU32 shadow =
      (lum > 110 ? IM_COL32(0, 0, 0, 0) : IM_COL32(255, 255, 255, 0)) | ((alphaBits >> 1) & IM_COL32_A_MASK);
  const float offset = std::max(1.f, size / 22.f);
  draw.AddText(font, size, {std::floor(x) + offset, std::floor(y) + offset}, shadow, text.c_str());
  draw.AddText(font, size, {std::floor(x), std::floor(y)}, color, text.c_str());
}

Rect WidgetPainter::DropdownOption(const UiItem& item, int index) const {
  const float h = std::max(24.f, item.rect.h * 0.8f);
  return {item.rect.x, item.rect.bottom() + static_cast<float>(index) * h, std::max(item.rect.w, 120.f), h};
}

void WidgetPainter::DrawItem(const UiItem& item, ImDrawList& draw, ImFont* font, const MouseState& mouse) {
  rt::Object& o = *item.object;
  const Rect& r = item.rect;
  const ImVec2 a{r.x, r.y}, b{r.right(), r.bottom()};
  const rt::GraphicImpl* graphic = o.graphic();
  const bool hover = r.Contains(mouse.x, mouse.y);
  const float rounding = std::min(6.f, r.h * 0.2f);
  switch (item.kind) {
    case UiKind::Overlay:
    case UiKind::Image:
    case UiKind::Panel: {
      const rt::ImageImpl* image = o.imageImpl();
      if (!image) return;
      const Color c = image->color();
      const float alpha = image->alpha();
      if (IsStar(o)) {
        const Color star = c == Color::White() ? Color{1.f, 0.82f, 0.2f, 1.f} : c;
        DrawStar(draw, {r.x + r.w * 0.5f, r.y + r.h * 0.5f}, std::min(r.w, r.h) * 0.45f,
                 ToImU32(star, alpha));
        return;
      }
      if (c == Color::White()) {
        // An untinted image shows its sprite; with no sprites here, a stand-in of the kind.
        if (item.kind == UiKind::Overlay) {
          draw.AddRectFilledMultiColor(
              a, b, ToImU32({0.12f, 0.15f, 0.22f, 1.f}, alpha), ToImU32({0.12f, 0.15f, 0.22f, 1.f}, alpha),
              ToImU32({0.04f, 0.05f, 0.08f, 1.f}, alpha), ToImU32({0.04f, 0.05f, 0.08f, 1.f}, alpha));
        } else if (item.kind == UiKind::Panel) {
          draw.AddRectFilled(a, b, ToImU32({0.10f, 0.12f, 0.16f, 0.92f}, alpha), rounding);
          draw.AddRect(a, b, ToImU32({0.35f, 0.42f, 0.55f, 1.f}, alpha), rounding);
        } else {
          draw.AddRectFilled(a, b, ToImU32({0.8f, 0.82f, 0.86f, 1.f}, alpha), 2.f);
        }
        return;
      }
      draw.AddRectFilled(a, b, ToImU32(c, alpha), item.kind == UiKind::Panel ? rounding : 0.f);
      return;
    }
    case UiKind::Label: {
      const rt::LabelImpl* label = o.labelImpl();
      const TextAlign align = item.align == TextAlign::Default ? TextAlign::Left : item.align;
      DrawText(draw, font, r, label->text(), item.fontPx, ToImU32(label->color(), label->alpha()), align);
      return;
    }
    default:
      break;
  }

  const bool interactable = (o.buttonImpl() && o.buttonImpl()->interactable()) ||
                            (o.sliderImpl() && o.sliderImpl()->interactable()) ||
                            (o.toggleImpl() && o.toggleImpl()->interactable()) ||
                            (o.dropdownImpl() && o.dropdownImpl()->interactable());
  Color base = o.imageImpl() ? o.imageImpl()->color() : kDefaultButton;
  float alpha = o.imageImpl() ? o.imageImpl()->alpha() : 1.f;
  if (!interactable) {
    const float grey = Luminance(base) * 0.6f + 0.15f;
    base = {grey, grey, grey, base.a};
    alpha *= 0.55f;
  } else if (hover) {
    base = Scale(base, (mouse.down && pressedOn_ == &o) ? 0.75f : 1.18f);
  }
  Color textColor = item.captionLabel ? item.captionLabel->color() : Color::White();
  const float textAlpha =
      (item.captionLabel ? item.captionLabel->alpha() : 1.f) * (interactable ? 1.f : 0.6f);

  switch (item.kind) {
    case UiKind::Button: {
      draw.AddRectFilled(a, b, ToImU32(base, alpha), rounding);
      draw.AddRect(a, b, ToImU32(Scale(base, 0.6f), alpha), rounding);
      const TextAlign align = item.align == TextAlign::Default ? TextAlign::Center : item.align;
      DrawText(draw, font, {r.x + 6.f, r.y, r.w - 12.f, r.h}, item.caption, item.fontPx,
               ToImU32(Readable(textColor, base), textAlpha * std::max(alpha, 0.6f)), align);
      DrawBadges(draw, o, r);
      return;
    }
    case UiKind::Slider: {
      const rt::SliderImpl& s = *o.sliderImpl();
      const float span = s.maxValue() - s.minValue();
      const float t = span > 0.f ? std::clamp((s.value() - s.minValue()) / span, 0.f, 1.f) : 0.f;
      const float trackH = std::max(4.f, r.h * 0.25f);
      const float cy = r.y + r.h * 0.5f;
      draw.AddRectFilled({r.x, cy - trackH / 2}, {r.right(), cy + trackH / 2}, ToImU32(kTrack, 1.f),
                         trackH / 2);
      draw.AddRectFilled({r.x, cy - trackH / 2}, {r.x + r.w * t, cy + trackH / 2},
                         ToImU32(interactable ? kFill : Color{0.5f, 0.5f, 0.5f, 1.f}, 1.f), trackH / 2);
      draw.AddCircleFilled(
          {r.x + r.w * t, cy}, r.h * 0.32f,
          ToImU32(hover ? Color::White() : Color{0.88f, 0.9f, 0.95f, 1.f}, interactable ? 1.f : 0.6f));
      char value[32];
      std::snprintf(value, sizeof value, "%.2f", static_cast<double>(s.value()));
      const std::string text = item.caption.empty() ? value : item.caption + "  " + value;
      DrawText(draw, font, {r.x, r.y - r.h * 0.35f, r.w, r.h * 0.5f}, text, item.fontPx * 0.7f,
               ToImU32(Color::White(), 0.9f), TextAlign::Left);
      return;
    }
    case UiKind::Toggle: {
      const float box = std::min(r.h * 0.7f, 28.f);
      const ImVec2 ba{r.x + 4.f, r.y + (r.h - box) / 2}, bb{ba.x + box, ba.y + box};
      draw.AddRectFilled(ba, bb, ToImU32(Color{0.92f, 0.92f, 0.95f, 1.f}, interactable ? 1.f : 0.5f), 3.f);
      if (o.toggleImpl()->isOn()) {
        draw.AddLine({ba.x + box * 0.2f, ba.y + box * 0.55f}, {ba.x + box * 0.42f, ba.y + box * 0.78f},
                     IM_COL32(30, 140, 60, 255), box * 0.14f);
        draw.AddLine({ba.x + box * 0.42f, ba.y + box * 0.78f}, {ba.x + box * 0.82f, ba.y + box * 0.22f},
                     IM_COL32(30, 140, 60, 255), box * 0.14f);
      }
      DrawText(draw, font, {bb.x + 8.f, r.y, r.right() - bb.x - 8.f, r.h}, item.caption, item.fontPx,
               ToImU32(Readable(textColor, Color{0.1f, 0.1f, 0.12f, 1.f}), textAlpha), TextAlign::Left);
      return;
    }
    case UiKind::Dropdown: {
      const rt::DropdownImpl& d = *o.dropdownImpl();
      draw.AddRectFilled(a, b, ToImU32(base, alpha), rounding);
      const auto& options = d.options();
      const std::string shown = d.value() >= 0 && d.value() < static_cast<int>(options.size())
                                    ? options[static_cast<std::size_t>(d.value())]
                                    : item.caption;
      DrawText(draw, font, {r.x + 8.f, r.y, r.w - r.h - 8.f, r.h}, shown, item.fontPx,
               ToImU32(Readable(textColor, base), textAlpha), TextAlign::Left);
      const float s = r.h * 0.18f;
      const ImVec2 c{r.right() - r.h * 0.5f, r.y + r.h * 0.5f};
      draw.AddTriangleFilled({c.x - s, c.y - s * 0.5f}, {c.x + s, c.y - s * 0.5f}, {c.x, c.y + s * 0.7f},
                             ToImU32(Readable(textColor, base), textAlpha));
      return;
    }
    default:
      return;
  }
  (void)graphic;
}

bool WidgetPainter::HandleMouse(const UiLayout& layout, const MouseState& mouse) {
  if (!Live(pressedOn_)) pressedOn_ = nullptr;
  if (!Live(dragging_)) dragging_ = nullptr;
  if (!Live(openDropdown_)) openDropdown_ = nullptr;

  if (mouse.pressed && openDropdown_) {
    // A click while a list is open picks an option or closes the list.
    for (const UiItem& item : layout.items()) {
      if (item.object != openDropdown_) continue;
      const int count = static_cast<int>(openDropdown_->dropdownImpl()->options().size());
      for (int i = 0; i < count; ++i)
        if (DropdownOption(item, i).Contains(mouse.x, mouse.y)) PlayerActions::SetDropdown(*openDropdown_, i);
    }
    openDropdown_ = nullptr;
    pressedOn_ = nullptr;
    return true;
  }

  const UiItem* hit = layout.HitTest(mouse.x, mouse.y);
  if (hit && !Live(hit->object)) hit = nullptr;
  bool used = hit != nullptr || pressedOn_ != nullptr || dragging_ != nullptr;
  if (mouse.pressed) {
    pressedOn_ = hit ? hit->object : nullptr;
    if (hit && hit->kind == UiKind::Slider) dragging_ = hit->object;
  }
  if (dragging_) {
    for (const UiItem& item : layout.items()) {
      if (item.object != dragging_ || item.rect.w <= 0.f) continue;
      const rt::SliderImpl& s = *dragging_->sliderImpl();
      const float t = std::clamp((mouse.x - item.rect.x) / item.rect.w, 0.f, 1.f);
      PlayerActions::SetSlider(*dragging_, s.minValue() + t * (s.maxValue() - s.minValue()));
    }
    if (!mouse.down) dragging_ = nullptr;
  }
  if (mouse.released) {
    if (hit && hit->object == pressedOn_) {
      rt::Object& o = *hit->object;
      switch (hit->kind) {
        case UiKind::Button:
          PlayerActions::Press(o);
          break;
        case UiKind::Toggle:
          PlayerActions::SetToggle(o, !o.toggleImpl()->isOn());
          break;
        case UiKind::Dropdown:
          if (o.activeInHierarchy() && o.dropdownImpl()->interactable()) openDropdown_ = &o;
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
