#include "desktop/GuiScreenPlan.h"

#include <algorithm>

namespace centurion::desktop {
namespace {

// Heights and gaps in text heights; the panel's rows are laid out at these and shrunk
// together (never the text) when the window is too short for them.
constexpr float kPad = 1.2f;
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
constexpr float kCaptionShare = 0.42f;
constexpr float kLeastLine = 1.15f;  // a row of text squeezed the most

struct Cursor {
  float x = 0.f, width = 0.f, y = 0.f, unit = 1.f, columnGap = 0.f;
  float target = 0.f;             // the least height of a row a finger uses (a touch screen's thumb)
  float line = 0.f;               // the least height of a row of text
  float lastTargetBottom = -1.f;  // where the last row a finger uses ends
  Rect Take(float lines) {
    const Rect r{x, y, width, lines * unit};
    y += lines * unit;
    return r;
  }
  // A row of text: at least a line high, however short the window.
  Rect TakeText(float lines) {
    const float h = std::max(lines * unit, line);
    const Rect r{x, y, width, h};
    y += h;
    return r;
  }
  // A row with a field or a button in it: at least a thumb high. Right under another
  // such row it keeps the gap a row of buttons keeps, as a thumb-high field fills its
  // row and two would touch.
  Rect TakeTarget(float lines) {
    if (target > 0.f && lastTargetBottom >= 0.f && y <= lastTargetBottom + 0.01f) y += kButtonGap * unit;
    const float h = std::max(lines * unit, target);
    lastTargetBottom = y + h;
    const Rect r{x, y, width, h};
    y += h;
    return r;
  }
};

bool TakesFinger(const std::vector<rt::GuiElement>& pass, std::size_t from, std::size_t to) {
  return std::any_of(pass.begin() + static_cast<std::ptrdiff_t>(from),
                     pass.begin() + static_cast<std::ptrdiff_t>(to),
                     [](const rt::GuiElement& e) { return e.kind == "field" || e.kind == "button"; });
}

// Lays the elements out from y = 0 in the panel's content column; returns the height.
float LayOut(const std::vector<rt::GuiElement>& pass, Cursor& at, std::vector<GuiPlacement>& out) {
  out.assign(pass.size(), GuiPlacement{});
  for (std::size_t i = 0; i < pass.size(); ++i) out[i].kind = pass[i].kind;
  const float captionW = at.width * kCaptionShare;
  for (std::size_t i = 0; i < pass.size();) {
    const rt::GuiElement& e = pass[i];
    if (e.kind == "beginRow") {
      std::size_t end = i + 1;
      while (end < pass.size() && pass[end].kind != "endRow") ++end;
      const Rect row = TakesFinger(pass, i + 1, end) ? at.TakeTarget(kRow) : at.TakeText(kRow);
      std::size_t first = i + 1;
      float x = row.x, width = row.w;
      if (first < end && pass[first].kind == "label") {
        out[first].part = GuiPart::Caption;
        out[first].rect = {row.x, row.y, captionW, row.h};
        x = row.x + captionW + at.columnGap;
        width = row.w - captionW - at.columnGap;
        ++first;
      }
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
      std::size_t end = i;
      while (end < pass.size() && pass[end].kind == "button") ++end;
      at.y += kButtonGap * at.unit;
      out[i].part = GuiPart::MainButton;
      out[i].rect = at.TakeTarget(kButton);
      at.y += kButtonGap * at.unit;
      if (end > i + 1) {
        const Rect row = at.TakeTarget(kButton);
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
      p.rect = at.TakeTarget(kRow);
    } else if (e.kind == "label" && e.text.empty()) {
      p.part = GuiPart::Gap;
      p.rect = at.Take(kGap);
    } else if (e.kind == "label" && IsRule(e.text)) {
      p.part = GuiPart::Rule;
      p.rect = at.Take(kRule);
    } else if (e.kind == "label" && !SplitCaption(e.text).first.empty()) {
      p.part = GuiPart::Pair;
      const Rect row = at.TakeText(kRow);
      p.captionRect = {row.x, row.y, captionW, row.h};
      p.rect = {row.x + captionW + at.columnGap, row.y, row.w - captionW - at.columnGap, row.h};
    } else if (e.kind == "label") {
      p.part = GuiPart::Heading;
      p.rect = at.TakeText(kHeading);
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

namespace {

// Where the pass's closing row of buttons (after its main button) begins, or none.
std::size_t ClosingRow(const std::vector<GuiPlacement>& elements) {
  std::size_t first = elements.size();
  while (first > 0 && elements[first - 1].part == GuiPart::Button) --first;
  return first;
}

// Shares the closing row of buttons out again with one more cell, the way back's.
void BackJoinsRow(GuiScreenPlan& plan, std::size_t first, float gap) {
  std::vector<GuiPlacement>& row = plan.elements;
  const Rect whole{row[first].rect.x, row[first].rect.y, row.back().rect.right() - row[first].rect.x,
                   row[first].rect.h};
  const float n = static_cast<float>(row.size() - first + 1);
  const float cellW = (whole.w - gap * (n - 1.f)) / n;
  for (std::size_t k = first; k < row.size(); ++k)
    row[k].rect = {whole.x + static_cast<float>(k - first) * (cellW + gap), whole.y, cellW, whole.h};
  plan.back = {whole.right() - cellW, whole.y, cellW, whole.h};
}

// The whole panel laid out from the area's top with its spacing shrunk by `squeeze`
// (the text and a thumb's targets never), the way back on a row of its own or at the
// end of the closing row of buttons; returns the panel's height.
float PlanAt(const std::vector<rt::GuiElement>& pass, const GuiScreenMetrics& m, float squeeze,
             bool backInRow, GuiScreenPlan& plan) {
  const float t = m.textPx;
  const float width = std::min(std::max(m.panelWidth, t * 26.f), m.area.w - 2.f * t);
  const float inner = width - 2.f * kPad * t;
  const float pad = kPad * t * squeeze;
  const float x = m.area.x + (m.area.w - width) * 0.5f + kPad * t;
  float y = m.area.y + pad;
  plan.title = {x, y, inner, m.titlePx * kTitleLine * std::max(squeeze, 0.8f)};
  y += plan.title.h;
  plan.subtitle = {};
  if (m.subtitle) {
    plan.subtitle = {x, y, inner, kSubtitleLine * t * std::max(squeeze, 0.8f)};
    y += plan.subtitle.h;
  }
  y += kHeaderGap * t * squeeze;
  Cursor at{x, inner, y, t * squeeze, t * 0.5f, m.minTarget, t * kLeastLine};
  LayOut(pass, at, plan.elements);
  const std::size_t closing = ClosingRow(plan.elements);
  if (backInRow && closing < plan.elements.size()) {
    BackJoinsRow(plan, closing, at.columnGap);
  } else {
    at.y += kBackGap * t * squeeze;
    plan.back = at.TakeTarget(kButton);
  }
  const float height = std::max(plan.back.bottom(), at.y) + pad - m.area.y;
  plan.panel = {x - kPad * t, m.area.y, width, height};
  return height;
}

// The most spacing (a share of the full) with which the panel is at most `room` high.
float MostSpacingWithin(const std::vector<rt::GuiElement>& pass, const GuiScreenMetrics& m, float room,
                        bool backInRow, GuiScreenPlan& plan) {
  float low = 0.25f, high = 1.f;
  for (int step = 0; step < 12; ++step) {
    const float mid = 0.5f * (low + high);
    (PlanAt(pass, m, mid, backInRow, plan) > room ? high : low) = mid;
  }
  return low;
}

}  // namespace

GuiScreenPlan PlanGuiScreen(const std::vector<rt::GuiElement>& pass, const GuiScreenMetrics& m) {
  GuiScreenPlan plan;
  plan.textPx = m.textPx;
  // The rows at full spacing with a text height's margin, or the most spacing that fits
  // with half of it (a row of text stays a line high, a thumb's target a thumb); if even
  // that is too high, the way back joins the closing row of buttons.
  float squeeze = 1.f;
  bool backInRow = false;
  if (PlanAt(pass, m, 1.f, false, plan) > m.area.h - 2.f * m.textPx) {
    const float room = m.area.h - m.textPx;
    squeeze = MostSpacingWithin(pass, m, room, false, plan);
    backInRow = PlanAt(pass, m, squeeze, false, plan) > room;
    if (backInRow) squeeze = MostSpacingWithin(pass, m, room, true, plan);
  }
  const float height = PlanAt(pass, m, squeeze, backInRow, plan);
  // Moved down to the middle of the area.
  const float dy = std::max(0.f, (m.area.h - height) * 0.5f);
  for (Rect* r : {&plan.panel, &plan.title, &plan.subtitle, &plan.back}) r->y += dy;
  for (GuiPlacement& p : plan.elements) {
    p.rect.y += dy;
    p.captionRect.y += dy;
  }
  return plan;
}

const GuiScreenPlan& GuiScreenPlanner::Plan(const std::vector<rt::GuiElement>& pass,
                                            const GuiScreenMetrics& metrics) {
  const auto same = [](const rt::GuiElement& a, const rt::GuiElement& b) {
    return a.kind == b.kind && a.text == b.text;
  };
  if (planned_ && metrics == metrics_ &&
      std::equal(pass.begin(), pass.end(), pass_.begin(), pass_.end(), same))
    return plan_;
  plan_ = PlanGuiScreen(pass, metrics);
  pass_ = pass;
  metrics_ = metrics;
  planned_ = true;
  return plan_;
}

}  // namespace centurion::desktop
