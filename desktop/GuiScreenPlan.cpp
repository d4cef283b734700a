/*
 * Turns the list of elements a screen showed into rectangles on a centred card with a title, an
 * optional subtitle and a back button. PlanGuiScreen runs LayOut twice over the same list: the
 * first run measures the height at full spacing, the second fills the plan at the squeezed
 * spacing. Both runs move a Cursor down the content column, and each row takes its height from it.
 * The card is laid out from the top of the area and then shifted down, and nothing is kept between
 * calls.
 */
#include "desktop/GuiScreenPlan.h"

#include <algorithm>

namespace centurion::desktop {
namespace {

// Heights and gaps in text heights; the panel's rows are laid out at these and shrunk
// together (never the text) when the window is too short for them.
constexpr float kPad = 1.2f;
// Multiplies the title's own pixel size, not the text height.
constexpr float kTitleLine = 1.35f;
constexpr float kSubtitleLine = 1.5f;
constexpr float kHeaderGap = 0.6f;
constexpr float kRow = 1.9f;
constexpr float kHeading = 1.8f;
constexpr float kRule = 0.7f;
constexpr float kGap = 0.6f;
constexpr float kButton = 2.3f;
constexpr float kButtonGap = 0.45f;
constexpr float kBackGap = 0.9f;
// A share of the content width, not a height: a 600 pixel column gives captions 252.
constexpr float kCaptionShare = 0.42f;

// The unit is the pixels of one text height after squeezing, so Take(1.9) at unit 22 returns a
// rect 41.8 high and moves y down by as much. The column gap is in plain pixels and is not
// squeezed.
struct Cursor {
  float x = 0.f, width = 0.f, y = 0.f, unit = 1.f, columnGap = 0.f;
  Rect Take(float lines) {
    const Rect r{x, y, width, lines * unit};
    y += lines * unit;
    return r;
  }
};

// Lays the elements out from y = 0 in the panel's content column; returns the height.
float LayOut(const std::vector<rt::GuiElement>& pass, Cursor& at, std::vector<GuiPlacement>& out) {
  // Row begins and ends keep this default part. The kind is copied so that the drawing pass can
  // check that it still meets the same element.
  out.assign(pass.size(), GuiPlacement{});
  for (std::size_t i = 0; i < pass.size(); ++i) out[i].kind = pass[i].kind;
  const float captionW = at.width * kCaptionShare;
  for (std::size_t i = 0; i < pass.size();) {
    const rt::GuiElement& e = pass[i];
    if (e.kind == "beginRow") {
      std::size_t end = i + 1;
      while (end < pass.size() && pass[end].kind != "endRow") ++end;
      // The whole row takes one height, however many controls it holds. Without an endRow the row
      // runs to the end of the list, and the outer loop then stops.
      const Rect row = at.Take(kRow);
      std::size_t first = i + 1;
      float x = row.x, width = row.w;
      if (first < end && pass[first].kind == "label") {
        out[first].part = GuiPart::Caption;
        out[first].rect = {row.x, row.y, captionW, row.h};
        x = row.x + captionW + at.columnGap;
        width = row.w - captionW - at.columnGap;
        ++first;
      }
      // At least one cell, so an empty row or a lone caption does not divide by zero. With 337
      // pixels left, a gap of 11 and two controls, each cell is 163 wide.
      const float n = static_cast<float>(std::max<std::size_t>(1, end - first));
      const float cellW = (width - at.columnGap * (n - 1.f)) / n;
      for (std::size_t k = first; k < end; ++k) {
        GuiPlacement& p = out[k];
        p.part = pass[k].kind == "field"    ? GuiPart::Field
                 : pass[k].kind == "button" ? GuiPart::Button
                                            : GuiPart::Value;
        p.rect = {x + static_cast<float>(k - first) * (cellW + at.columnGap), row.y, cellW, row.h};
      }
      i = end + 1;
      continue;
    }
    if (e.kind == "button") {
      // Any other element ends the run, so buttons after a label start a new run with its own main
      // button.
      std::size_t end = i;
      while (end < pass.size() && pass[end].kind == "button") ++end;
      at.y += kButtonGap * at.unit;
      out[i].part = GuiPart::MainButton;
      out[i].rect = at.Take(kButton);
      at.y += kButtonGap * at.unit;
      if (end > i + 1) {
        const Rect row = at.Take(kButton);
        const float n = static_cast<float>(end - i - 1);
        const float cellW = (row.w - at.columnGap * (n - 1.f)) / n;
        for (std::size_t k = i + 1; k < end; ++k) {
          out[k].part = GuiPart::Button;
          out[k].rect = {row.x + static_cast<float>(k - i - 1) * (cellW + at.columnGap), row.y, cellW, row.h};
        }
        at.y += kButtonGap * at.unit;
      }
      i = end;
      continue;
    }
    GuiPlacement& p = out[i];
    if (e.kind == "field") {
      p.part = GuiPart::Field;
      p.rect = at.Take(kRow);
    } else if (e.kind == "label" && e.text.empty()) {
      // The empty text must be tested before the heading case, which takes whatever label is left.
      p.part = GuiPart::Gap;
      p.rect = at.Take(kGap);
    } else if (e.kind == "label" && IsRule(e.text)) {
      p.part = GuiPart::Rule;
      p.rect = at.Take(kRule);
    } else if (e.kind == "label" && !SplitCaption(e.text).first.empty()) {
      p.part = GuiPart::Pair;
      const Rect row = at.Take(kRow);
      p.captionRect = {row.x, row.y, captionW, row.h};
      p.rect = {row.x + captionW + at.columnGap, row.y, row.w - captionW - at.columnGap, row.h};
    } else if (e.kind == "label") {
      p.part = GuiPart::Heading;
      p.rect = at.Take(kHeading);
    }
    ++i;
  }
  return at.y;
}

}  // namespace

std::pair<std::string, std::string> SplitCaption(std::string_view text) {
  // The first ": " splits, so "Time: 10: 30" gives "Time" and "10: 30".
  const std::size_t colon = text.find(": ");
  if (colon == std::string_view::npos) {
    // "Player Name: " names the control beside it: a caption with no value.
    std::string_view t = text;
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (!t.empty() && t.back() == ':') return {std::string(t.substr(0, t.size() - 1)), ""};
    return {"", std::string(text)};
  }
  std::string_view value = text.substr(colon + 2);
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  return {std::string(text.substr(0, colon)), std::string(value)};
}

bool IsRule(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == '-'; });
}

GuiScreenPlan PlanGuiScreen(const std::vector<rt::GuiElement>& pass, const GuiScreenMetrics& m) {
  GuiScreenPlan plan;
  const float t = m.textPx;
  plan.textPx = t;
  const float margin = t;
  // At least 26 text heights wide, but the area less its margins has the last word.
  const float width = std::min(std::max(m.panelWidth, t * 26.f), m.area.w - 2.f * margin);
  const float inner = width - 2.f * kPad * t;
  // The rows' height at full spacing, then shrunk to fit the area.
  Cursor probe{0.f, inner, 0.f, t, t * 0.5f};
  std::vector<GuiPlacement> scratch;
  const float header = m.titlePx * kTitleLine + (m.subtitle ? kSubtitleLine * t : 0.f) + kHeaderGap * t;
  const float full = 2.f * kPad * t + header + LayOut(pass, probe, scratch) + (kBackGap + kButton) * t;
  const float room = m.area.h - 2.f * margin;
  // A height of 900 in a room of 720 gives 0.8. Spacing never goes below 0.6 of its full size, and
  // the title and subtitle lines stop at 0.8.
  const float squeeze = full > room && full > 0.f ? std::max(0.6f, room / full) : 1.f;
  const float pad = kPad * t * squeeze;
  // Laid out from the area's top, then moved down to the middle.
  const float x = m.area.x + (m.area.w - width) * 0.5f + kPad * t;
  float y = m.area.y + pad;
  plan.title = {x, y, inner, m.titlePx * kTitleLine * std::max(squeeze, 0.8f)};
  y += plan.title.h;
  if (m.subtitle) {
    plan.subtitle = {x, y, inner, kSubtitleLine * t * std::max(squeeze, 0.8f)};
    y += plan.subtitle.h;
  }
  y += kHeaderGap * t * squeeze;
  // Starts at the real y, so the value LayOut returns here is a position, not a height, and is not
  // used.
  Cursor at{x, inner, y, t * squeeze, t * 0.5f};
  LayOut(pass, at, plan.elements);
  at.y += kBackGap * t * squeeze;
  plan.back = at.Take(kButton);
  const float height = plan.back.bottom() + pad - m.area.y;
  // A card taller than the area stays at its top instead of moving above it.
  const float dy = std::max(0.f, (m.area.h - height) * 0.5f);
  // Already includes dy, so the panel is left out of the shift below.
  plan.panel = {x - kPad * t, m.area.y + dy, width, height};
  for (Rect* r : {&plan.title, &plan.subtitle, &plan.back}) r->y += dy;
  for (GuiPlacement& p : plan.elements) {
    p.rect.y += dy;
    p.captionRect.y += dy;
  }
  return plan;
}

}  // namespace centurion::desktop
