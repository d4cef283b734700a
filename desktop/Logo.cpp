/*
 * Lays out and paints an emblem and a letter-spaced name as one block inside a rect. Draw takes
 * the block's size from Measure, places it by the alignment and centres it vertically, then hands
 * the parts to DrawEmblem and DrawName. Stacked, EmblemDiameter and NameWidth serve both measuring
 * and drawing, so a change there reaches both. The gap and the name's height are worked out in
 * each, and must stay equal or the returned rect no longer matches the picture.
 */
#include "desktop/Logo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "desktop/Theme.h"

namespace centurion::desktop::logo {
namespace {

using theme::ToU32;

// The icon's shapes about its centre, in units of its 256-unit canvas: the disc 84,
// the ring from 56 to 70, the ticks from 32 to 94 and 14 wide, the dot 9.
constexpr float kReach = 94.f;
// Extra room between the name's letters, and between the emblem and the name, in
// text heights.
constexpr float kTracking = 0.08f;
constexpr float kGap = 0.3f;

// Sums single letters just as DrawName advances, so both agree on the width. The max gives an
// empty name zero gaps, where size() - 1 would wrap round to a huge number.
float NameWidth(const WindowFonts& fonts, std::string_view name, float px) {
  float w = 0.f;
  for (char c : name) w += fonts.Measure(Face::Display, px, std::string_view(&c, 1)).x;
  return w + kTracking * px * static_cast<float>(std::max<std::size_t>(name.size(), 1) - 1);
}

// At px 20 a rect 50 high stacks with an emblem 28 across; one 40 high goes side by side with an
// emblem of 19.
bool Stacked(const Rect& r, float px) { return r.h >= px * 2.4f; }
float EmblemDiameter(const Rect& r, float px) { return Stacked(r, px) ? px * 1.4f : px * 0.95f; }

void DrawName(ImDrawList& draw, const WindowFonts& fonts, ImVec2 at, std::string_view name, float px,
              float alpha) {
  const float shadow = std::max(1.f, px / 28.f);
  float x = at.x;
  for (char c : name) {
    const std::string_view letter(&c, 1);
    fonts.Draw(draw, Face::Display, px, {x + shadow, at.y + shadow}, IM_COL32(0, 0, 0, int(150 * alpha)),
               letter);
    fonts.Draw(draw, Face::Display, px, {x, at.y}, ToU32(theme::kAmber, alpha), letter);
    x += fonts.Measure(Face::Display, px, letter).x + kTracking * px;
  }
}

}  // namespace

void DrawEmblem(ImDrawList& draw, ImVec2 c, float radius, float alpha) {
  const float k = radius / kReach;
  const ImU32 amber = ToU32(theme::kAmber, alpha);
  draw.AddCircleFilled(c, 90.f * k, ToU32(theme::kCharcoal, alpha / theme::kCharcoal.a), 48);
  draw.AddCircleFilled(c, 84.f * k, ToU32(theme::kOlive, alpha), 48);
  // The stroke is centred on its radius: 63 with a width of 14 covers 56 to 70.
  draw.AddCircle(c, 63.f * k, amber, 48, 14.f * k);
  for (int i = 0; i < 4; ++i) {
    const float dx = i == 0 ? 1.f : i == 1 ? -1.f : 0.f, dy = i == 2 ? 1.f : i == 3 ? -1.f : 0.f;
    const ImVec2 near{c.x + dx * 32.f * k, c.y + dy * 32.f * k},
        far{c.x + dx * 94.f * k, c.y + dy * 94.f * k};
    const float half = 7.f * k;
    // For the left and upper ticks the far end has the smaller coordinate, so min and max sort the
    // corners; the half width is added only across the tick's own direction.
    draw.AddRectFilled({std::min(near.x, far.x) - (dx == 0.f ? half : 0.f),
                        std::min(near.y, far.y) - (dy == 0.f ? half : 0.f)},
                       {std::max(near.x, far.x) + (dx == 0.f ? half : 0.f),
                        std::max(near.y, far.y) + (dy == 0.f ? half : 0.f)},
                       amber, 4.f * k);
  }
  draw.AddCircleFilled(c, 9.f * k, amber, 24);
}

ImVec2 Measure(const WindowFonts& fonts, const Rect& r, std::string_view name, float px) {
  const float nameW = NameWidth(fonts, name, px), nameH = fonts.Measure(Face::Display, px, "C").y;
  const float e = EmblemDiameter(r, px);
  if (Stacked(r, px)) return {std::max(nameW, e), e + kGap * px + nameH};
  return {e + kGap * px + nameW, std::max(e, nameH)};
}

Rect Draw(ImDrawList& draw, const WindowFonts& fonts, const Rect& r, std::string_view name, float px,
          TextAlign align, float alpha) {
  const ImVec2 size = Measure(fonts, r, name, px);
  // A block wider than the rect overflows on the right when left-aligned, on the left when
  // right-aligned, and evenly on both sides when centred.
  const float x = align == TextAlign::Left    ? r.x
                  : align == TextAlign::Right ? r.right() - size.x
                                              : r.x + (r.w - size.x) * 0.5f;
  const float y = r.y + (r.h - size.y) * 0.5f;
  const float e = EmblemDiameter(r, px), nameW = NameWidth(fonts, name, px);
  const float nameH = fonts.Measure(Face::Display, px, "C").y;
  if (Stacked(r, px)) {
    DrawEmblem(draw, {x + size.x * 0.5f, y + e * 0.5f}, e * 0.5f, alpha);
    DrawName(draw, fonts, {x + (size.x - nameW) * 0.5f, y + e + kGap * px}, name, px, alpha);
  } else {
    DrawEmblem(draw, {x + e * 0.5f, y + size.y * 0.5f}, e * 0.5f, alpha);
    DrawName(draw, fonts, {x + e + kGap * px, y + (size.y - nameH) * 0.5f}, name, px, alpha);
  }
  return {x, y, size.x, size.y};
}

}  // namespace centurion::desktop::logo
