/*
 * Reads the mission's touch controls from JSON and places them in the window. A new layout starts
 * with the built-in controls, and Read swaps them for a file's only when the whole file parses.
 * Parse keeps the specs in reference units; Arrange computes the window rects from those specs
 * each time, so it can be run again after a resize without errors piling up. LabelPx works from
 * these rects and so needs Arrange first.
 */
#include "desktop/TouchLayout.h"

#include <algorithm>
#include <fstream>

namespace centurion::desktop {
namespace {

// The same controls as data/touch/controls.json, for a game without its data file.
constexpr const char* kBuiltIn = R"({
  "stick": {"radius": 90},
  "controls": {
    "Fire": {"text": "Fire", "anchor": "bottomRight", "rect": [-250, -330, 150, 150]},
    "Grenade": {"text": "Grenade", "anchor": "bottomRight", "rect": [-410, -190, 110, 110]},
    "HealthPack": {"text": "Health", "anchor": "bottomRight", "rect": [-400, -350, 110, 110]},
    "Reload": {"text": "Reload", "anchor": "bottomRight", "rect": [-260, -500, 110, 110]},
    "Weapon": {"text": "Weapon", "anchor": "bottomRight", "rect": [-130, -500, 110, 110]}
  }
})";

struct Known {
  const char* name;
  bool required;
};
// This order becomes the order of controls_, whatever the file's order: earlier controls keep
// their place in Arrange and win a touch where two overlap. A file may leave out only those marked
// false.
constexpr Known kNames[] = {{"Fire", true},    {"Grenade", true}, {"HealthPack", true},
                            {"Reload", false}, {"Weapon", false}, {"Pause", false}};

}  // namespace

// The result is not checked and malformed text would throw here, so kBuiltIn must stay valid
// whenever the names or the rules in Parse change.
TouchLayout::TouchLayout() { Parse(nlohmann::json::parse(kBuiltIn), nullptr); }

TouchLayout TouchLayout::Read(const std::string& file, const WarningLog& warn) {
  TouchLayout layout;
  std::ifstream in(file);
  if (!in) {
    warn("touch layout " + file + " cannot be read; the built-in layout is used");
    return layout;
  }
  TouchLayout read;
  std::string error;
  // With exceptions off, malformed JSON becomes a discarded value, which is no object, so Parse's
  // first check reports it.
  if (!read.Parse(nlohmann::json::parse(in, nullptr, false), &error)) {
    warn("touch layout " + file + ": " + error + "; the built-in layout is used");
    return layout;
  }
  return read;
}

bool TouchLayout::Parse(const nlohmann::json& doc, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!doc.is_object() || !doc.contains("controls") || !doc["controls"].is_object())
    return fail("it is not an object with \"controls\"");
  std::vector<TouchControl> controls;
  for (const auto& entry : doc["controls"].items()) {
    const std::string& key = entry.key();
    // Refusing unknown names turns a misspelt optional control into an error instead of a control
    // that is quietly absent.
    if (std::none_of(std::begin(kNames), std::end(kNames), [&](const Known& k) { return key == k.name; }))
      return fail("there is no touch control named " + key);
  }
  for (const auto& [name, required] : kNames) {
    const auto it = doc["controls"].find(name);
    if (it == doc["controls"].end()) {
      if (!required) continue;
      return fail(std::string("the control ") + name + " is missing");
    }
    std::string why;
    const auto spec = LayoutSpec::Parse(*it, &why);
    if (!spec) return fail(std::string(name) + ": " + why);
    if (spec->rect[2] <= 0.f || spec->rect[3] <= 0.f) return fail(std::string(name) + " has no size");
    const std::string label = spec->text.empty() ? std::string(name) : spec->text;
    controls.push_back({name, label, *spec, {}});
  }
  float radius = 90.f;
  if (const auto stick = doc.find("stick"); stick != doc.end()) {
    if (!stick->is_object() || !stick->contains("radius") || !(*stick)["radius"].is_number() ||
        (*stick)["radius"].get<float>() <= 0.f)
      return fail("\"stick\" needs a positive \"radius\"");
    radius = (*stick)["radius"].get<float>();
  }
  // Members change only after every check has passed, so a failed Parse leaves the layout as it
  // was.
  controls_ = std::move(controls);
  stickReference_ = radius;
  return true;
}

namespace {

// Strict comparisons: rects that only share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Lifts r until it covers none of the rects, keeping it below the area's top.
Rect LiftClear(Rect r, const std::vector<Rect>& taken, const Rect& area, float gap) {
  // Each lift may run into another rect, hence the loop. With a gap of 8, a 110 high control at y
  // 400 that hits a rect at y 450 moves to 450 - 8 - 110 = 332. The count bounds the loop when r
  // is stuck at the area's top, where it may still overlap.
  for (std::size_t tries = 0; tries <= taken.size(); ++tries) {
    const auto hit = std::find_if(taken.begin(), taken.end(), [&](const Rect& t) { return Overlaps(r, t); });
    if (hit == taken.end()) break;
    r.y = std::max(area.y, hit->y - gap - r.h);
  }
  return r;
}

}  // namespace

void TouchLayout::Arrange(const Rect& safeArea, float scale, float minSidePx,
                          const std::vector<Rect>& keepClear) {
  stickRadius_ = std::max(stickReference_ * scale, minSidePx);
  std::vector<Rect> taken = keepClear;
  for (TouchControl& c : controls_) {
    Rect r = c.spec.Resolve(safeArea, scale);
    // Grown around its centre to a thumb's size, then kept inside the safe area.
    const float w = std::min(std::max(r.w, minSidePx), safeArea.w);
    // Capping at the safe area's size also keeps the clamps below valid, as std::clamp needs its
    // lower bound not above its upper one.
    const float h = std::min(std::max(r.h, minSidePx), safeArea.h);
    r = {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
    r.x = std::clamp(r.x, safeArea.x, safeArea.right() - r.w);
    r.y = std::clamp(r.y, safeArea.y, safeArea.bottom() - r.h);
    c.rect = LiftClear(r, taken, safeArea, std::max(4.f, 8.f * scale));
    taken.push_back(c.rect);
  }
}

}  // namespace centurion::desktop

namespace centurion::desktop {

float TouchLayout::LabelPx(const TouchControl& c) {
  // Allows 0.62 of the text height per letter plus 0.6 for margins. "Grenade" on a 110x110 control
  // fits at 110 / 4.94, about 22.3 px, which is under the height's 26.4 and is used. The floor of
  // 14 wins even if the words then run wider than the control.
  const float fit = c.rect.w / (0.62f * static_cast<float>(c.label.size()) + 0.6f);
  return std::max(14.f, std::min(c.rect.h * 0.24f, fit));
}

}  // namespace centurion::desktop
