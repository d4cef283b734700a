#include "desktop/MenuFocus.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "desktop/PlayerActions.h"
#include "desktop/Theme.h"

namespace centurion::desktop {
namespace {

// A widget that takes input and is large enough to be seen and reached.
bool TakesFocus(const UiItem& item) { return item.TakesInput() && item.rect.w > 1.f && item.rect.h > 1.f; }

float CentreX(const Rect& r) { return r.x + r.w * 0.5f; }
float CentreY(const Rect& r) { return r.y + r.h * 0.5f; }

// The screen's way back, as its layout marks it.
bool IsWayBack(const UiItem& item) { return item.spec && item.spec->back; }

}  // namespace

std::vector<const UiItem*> MenuFocus::Candidates() const {
  std::vector<const UiItem*> out;
  for (const UiItem& item : layout_.items()) {
    if (!TakesFocus(item)) continue;
    if (layout_.HitTest(CentreX(item.rect), CentreY(item.rect)) != &item) continue;
    out.push_back(&item);
  }
  // Reading order: rows top to bottom (items whose centres are within half a row
  // count as one row), then left to right.
  std::stable_sort(out.begin(), out.end(), [](const UiItem* a, const UiItem* b) {
    const float row = std::min(a->rect.h, b->rect.h) * 0.5f;
    if (std::abs(CentreY(a->rect) - CentreY(b->rect)) > row) return CentreY(a->rect) < CentreY(b->rect);
    return CentreX(a->rect) < CentreX(b->rect);
  });
  return out;
}

const UiItem* MenuFocus::Current(const std::vector<const UiItem*>& candidates) const {
  for (const UiItem* item : candidates)
    if (item->object == focus_) return item;
  if (candidates.empty()) return nullptr;
  // The focus went with its screen: the screen drawn last (a dialog over a menu)
  // gets it, on its first widget in reading order.
  // Its way back is not where a player wants to start, nor is another screen's.
  const UiItem* top = *std::max_element(candidates.begin(), candidates.end());
  for (const UiItem* item : candidates)
    if (item->spec && item->spec->focus) return item;
  for (const UiItem* item : candidates)
    if (item->object->parent() == top->object->parent() && !IsWayBack(*item)) return item;
  for (const UiItem* item : candidates)
    if (!IsWayBack(*item)) return item;
  return candidates.front();
}

std::vector<const rt::Object*> MenuFocus::Shown(const std::vector<const UiItem*>& candidates) {
  std::vector<const rt::Object*> out;
  for (const UiItem* item : candidates) out.push_back(item->object);
  return out;
}

void MenuFocus::Sync(double now) {
  now_ = now;
  const std::vector<const UiItem*> candidates = Candidates();
  std::map<const rt::Object*, double> appeared;
  for (const UiItem* item : candidates)
    if (item->spec && item->spec->backSettles > 0.f) {
      const auto it = appearedAt_.find(item->object);
      appeared[item->object] = it == appearedAt_.end() ? now : it->second;
    }
  appearedAt_ = std::move(appeared);
  if (!reseat_) return;
  if (Shown(candidates) == shownAtPress_) return;
  // A press opened or closed a screen: the focus moves to the first of the widgets
  // that came with it (not a way back), or to the screen now on top. Until the next
  // action it follows the screen as it fills (its widgets may come a frame later).
  focus_ = nullptr;
  rt::Object* wayBack = nullptr;
  for (const UiItem* item : candidates)
    if (item->spec && item->spec->focus &&
        std::find(shownAtPress_.begin(), shownAtPress_.end(), item->object) == shownAtPress_.end()) {
      focus_ = item->object;
      return;
    }
  for (const UiItem* item : candidates) {
    if (std::find(shownAtPress_.begin(), shownAtPress_.end(), item->object) != shownAtPress_.end()) continue;
    if (!IsWayBack(*item)) {
      focus_ = item->object;
      return;
    }
    if (!wayBack) wayBack = item->object;
  }
  focus_ = wayBack;
}

rt::Object* MenuFocus::focused() const {
  const UiItem* current = Current(Candidates());
  return current ? current->object : nullptr;
}

const UiItem* MenuFocus::Nearest(const std::vector<const UiItem*>& candidates, const UiItem& from,
                                 MenuAction direction) const {
  const float fx = CentreX(from.rect), fy = CentreY(from.rect);
  const UiItem* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const UiItem* item : candidates) {
    if (item == &from) continue;
    const float dx = CentreX(item->rect) - fx, dy = CentreY(item->rect) - fy;
    const auto [along, across] = OffsetForMove(direction, dx, dy, dx, dy);
    if (along <= 1.f) continue;
    // Straight ahead beats closer but off to the side.
    const float score = along + 2.f * std::abs(across);
    if (score < bestScore) bestScore = score, best = item;
  }
  return best;
}

bool MenuFocus::Step(const UiItem& item, int direction) {
  rt::Object& o = *item.object;
  if (rt::SliderImpl* s = o.sliderImpl()) {
    const float step = (s->maxValue() - s->minValue()) / 20.f;
    return PlayerActions::SetSlider(o, s->value() + step * static_cast<float>(direction));
  }
  if (rt::DropdownImpl* d = o.dropdownImpl()) {
    const int count = static_cast<int>(d->options().size());
    const int next = std::clamp(d->value() + direction, 0, std::max(0, count - 1));
    return next != d->value() && PlayerActions::SetDropdown(o, next);
  }
  return false;
}

bool MenuFocus::Activate(const UiItem& item) {
  rt::Object& o = *item.object;
  if (o.buttonImpl()) return PlayerActions::Press(o);
  if (rt::ToggleImpl* t = o.toggleImpl()) return PlayerActions::SetToggle(o, !t->isOn());
  if (rt::DropdownImpl* d = o.dropdownImpl()) {
    const int count = static_cast<int>(d->options().size());
    return count > 1 && PlayerActions::SetDropdown(o, (d->value() + 1) % count);
  }
  return false;
}

bool MenuFocus::Back(const std::vector<const UiItem*>& candidates) {
  for (const UiItem* item : candidates) {
    if (!item->object->buttonImpl() || !IsWayBack(*item)) continue;
    const auto it = appearedAt_.find(item->object);
    if (it != appearedAt_.end() && now_ - it->second < item->spec->backSettles) return false;
    return PlayerActions::Press(*item->object);
  }
  return false;
}

bool MenuFocus::Apply(MenuAction action) {
  const std::vector<const UiItem*> candidates = Candidates();
  if (candidates.empty()) return false;
  Sync(now_);
  reseat_ = false;
  const UiItem* current = Current(candidates);
  const bool wasShown = shown_;
  shown_ = true;
  if (action == MenuAction::Back) {
    if (!Back(candidates)) return false;
    reseat_ = true;
    shownAtPress_ = Shown(candidates);
    return true;
  }
  focus_ = current->object;
  // The first move only shows where the focus is; Enter presses at once (a screen's
  // focused widget is its default: Continue, Retry, Resume).
  if (!wasShown && action != MenuAction::Activate) return true;
  const auto index =
      static_cast<std::size_t>(std::find(candidates.begin(), candidates.end(), current) - candidates.begin());
  const std::size_t n = candidates.size();
  switch (action) {
    case MenuAction::Activate:
      if (!Activate(*current)) return false;
      reseat_ = true;
      shownAtPress_ = Shown(candidates);
      return true;
    case MenuAction::Next:
      focus_ = candidates[(index + 1) % n]->object;
      return true;
    case MenuAction::Previous:
      focus_ = candidates[(index + n - 1) % n]->object;
      return true;
    case MenuAction::Left:
    case MenuAction::Right:
      if (Step(*current, action == MenuAction::Left ? -1 : 1)) return true;
      [[fallthrough]];
    default:
      if (const UiItem* next = Nearest(candidates, *current, action)) {
        focus_ = next->object;
        return true;
      }
      return false;
  }
}

void MenuFocus::Draw(ImDrawList& draw, float scale) const {
  if (!shown_) return;
  const std::vector<const UiItem*> candidates = Candidates();
  const UiItem* item = Current(candidates);
  if (!item) return;
  const Rect& r = item->rect;
  const float pad = 3.f * scale, thick = std::max(2.f, 3.f * scale);
  draw.AddRect({r.x - pad - thick, r.y - pad - thick}, {r.x + r.w + pad + thick, r.y + r.h + pad + thick},
               IM_COL32(0, 0, 0, 160), 6.f * scale, 0, thick);
  draw.AddRect({r.x - pad, r.y - pad}, {r.x + r.w + pad, r.y + r.h + pad}, theme::ToU32(theme::kFocusRing),
               6.f * scale, 0, thick);
}

}  // namespace centurion::desktop
