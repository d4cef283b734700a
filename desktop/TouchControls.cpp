/*
 * Turns finger events into a TouchFrame that the caller reads through frame() and then clears with
 * Consume. Handle gives a finger its role through RoleAt when it lands, and moving does not change
 * that role, wherever the finger slides. Taps and look motion add up in frame_ between reads,
 * while move and fireHeld are worked out afresh from the fingers that are down. Pointer states
 * also go into a queue, which NextImGuiPointer hands out one per call. Draw reads the same finger
 * map, so the picture follows what is held.
 */
#include "desktop/TouchControls.h"

#include <imgui.h>

#include <algorithm>

#include "desktop/Bindings.h"

namespace centurion::desktop {
namespace {

// Measures the offset in half sizes, so the touch area is the ellipse inside the rect: on a
// 150x150 control a point 60 right and 60 below the centre gives 0.8² + 0.8² = 1.28 and misses.
// The floor of 1 keeps an empty rect from dividing by zero.
bool InCircle(const Rect& r, float x, float y) {
  const glm::vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  const glm::vec2 half{r.w * 0.5f, r.h * 0.5f};
  const glm::vec2 d = (glm::vec2{x, y} - centre) / glm::max(half, glm::vec2(1.f));
  return glm::dot(d, d) <= 1.f;
}

// The role of a named control: what the table of controls binds its name to.
TouchControls::Role ControlRole(const std::string& name) {
  using Role = TouchControls::Role;
  // The first effect with a role decides. A control without one yields None, and a finger landing
  // on it then does nothing instead of becoming a stick or a look drag.
  for (const Effect& effect : TouchEffects(name)) {
    switch (effect.action) {
      case Action::Fire:
        return Role::Fire;
      case Action::Grenade:
        return Role::Grenade;
      case Action::HealthPack:
        return Role::HealthPack;
      case Action::Pause:
        return Role::Pause;
      case Action::Reload:
        return Role::Reload;
      case Action::ChangeWeapon:
        return Role::Weapon;
      default:
        break;
    }
  }
  return Role::None;
}

}  // namespace

const char* TouchControls::RoleName(Role role) {
  switch (role) {
    case Role::Pointer:
      return "pointer";
    case Role::Stick:
      return "stick";
    case Role::Look:
      return "look";
    case Role::Fire:
      return "fire";
    case Role::Grenade:
      return "grenade";
    case Role::HealthPack:
      return "healthPack";
    case Role::Pause:
      return "pause";
    case Role::Reload:
      return "reload";
    case Role::Weapon:
      return "weapon";
    case Role::None:
      break;
  }
  return "none";
}

TouchControls::Role TouchControls::RoleOf(std::int64_t id) const {
  const auto it = fingers_.find(id);
  return it == fingers_.end() ? Role::None : it->second.role;
}

TouchControls::Role TouchControls::RoleAt(float x, float y, bool mission, const WidgetAt& widgetAt) const {
  const bool pointerHeld = std::any_of(fingers_.begin(), fingers_.end(),
                                       [](const auto& f) { return f.second.role == Role::Pointer; });
  if (!mission) return pointerHeld ? Role::None : Role::Pointer;
  // Controls come before widgets and the halves of the screen, and the first in layout order wins
  // where two overlap.
  for (const TouchControl& c : layout_.controls())
    if (InCircle(c.rect, x, y)) return ControlRole(c.name);
  if (widgetAt && widgetAt(x, y)) return pointerHeld ? Role::None : Role::Pointer;
  const bool stickHeld = std::any_of(fingers_.begin(), fingers_.end(),
                                     [](const auto& f) { return f.second.role == Role::Stick; });
  // A second finger on the left gets None, so it neither takes over the stick nor turns the view.
  // The middle itself counts as right: at width 1280, x = 640 looks.
  if (x < width_ * 0.5f) return stickHeld ? Role::None : Role::Stick;
  return Role::Look;
}

void TouchControls::Down(Finger& f, const FingerEvent& e) {
  f.origin = f.at = {e.x, e.y};
  // These flags stay set until Consume, so a tap that lands and lifts between two reads still
  // counts; two quick weapon taps give a weaponStep of 2.
  switch (f.role) {
    case Role::Fire:
      frame_.fire = true;
      break;
    case Role::Grenade:
      frame_.grenade = true;
      break;
    case Role::HealthPack:
      frame_.healthPack = true;
      break;
    case Role::Pause:
      frame_.pause = true;
      break;
    case Role::Reload:
      frame_.reload = true;
      break;
    case Role::Weapon:
      ++frame_.weaponStep;
      break;
    case Role::Pointer:
      // An earlier release is carried over, so lifting and landing again before one Consume
      // reports both.
      frame_.pointer = {e.x, e.y, true, true, frame_.pointer.released};
      frame_.pointerUsed = true;
      PushImGui({e.x, e.y, true});
      break;
    default:
      break;
  }
}

void TouchControls::Handle(const FingerEvent& e, bool mission, const WidgetAt& widgetAt) {
  enabled_ = true;
  if (e.kind == FingerEvent::Kind::Down) {
    Finger& f = fingers_[e.id];
    // A new finger is in the map already, but with Role::None, so RoleAt does not mistake it for a
    // held pointer or stick.
    f.role = RoleAt(e.x, e.y, mission, widgetAt);
    Down(f, e);
    UpdateStick();
    return;
  }
  const auto it = fingers_.find(e.id);
  if (it == fingers_.end()) return;
  Finger& f = it->second;
  const glm::vec2 at{e.x, e.y};
  // Needs the previous position, so it must run before f.at is updated. At scale 2 a drag of 30
  // window pixels adds 15 reference pixels.
  if (f.role == Role::Look) frame_.look += (at - f.at) / std::max(scale_, 0.05f);
  if (f.role == Role::Pointer) {
    frame_.pointer.x = e.x;
    frame_.pointer.y = e.y;
    frame_.pointerUsed = true;
    PushImGui({e.x, e.y, e.kind == FingerEvent::Kind::Move});
    if (e.kind == FingerEvent::Kind::Up) {
      frame_.pointer.down = false;
      frame_.pointer.released = true;
    }
  }
  f.at = at;
  if (f.role == Role::Stick) {
    // The stick follows a thumb that slides past its reach.
    const glm::vec2 d = f.at - f.origin;
    const float reach = layout_.stickRadius(), length = glm::length(d);
    // With a reach of 90 and a thumb 120 to the right, the origin moves 120 * (1 - 90/120) = 30,
    // leaving exactly full deflection. Sliding back then eases the stick at once, with no slack to
    // cross first.
    if (length > reach) f.origin += d * (1.f - reach / length);
  }
  // Erased before UpdateStick, so a lifted thumb stops the movement and a lifted Fire finger ends
  // fireHeld. The reference f is dead from here on.
  if (e.kind == FingerEvent::Kind::Up) fingers_.erase(it);
  UpdateStick();
}

void TouchControls::UpdateStick() {
  frame_.fireHeld = std::any_of(fingers_.begin(), fingers_.end(),
                                [](const auto& f) { return f.second.role == Role::Fire; });
  frame_.move = {0.f, 0.f};
  for (const auto& [id, f] : fingers_) {
    if (f.role != Role::Stick) continue;
    const glm::vec2 d = (f.at - f.origin) / std::max(layout_.stickRadius(), 1.f);
    // Screen y grows downwards while move's y is forward, hence the sign.
    frame_.move = {d.x, -d.y};
    // Rounding, or an Arrange that shrank the radius under a resting thumb, can leave the length
    // above 1.
    if (glm::length(frame_.move) > 1.f) frame_.move = glm::normalize(frame_.move);
  }
}

void TouchControls::Consume() {
  frame_.fire = frame_.grenade = frame_.healthPack = frame_.pause = frame_.reload = false;
  frame_.weaponStep = 0;
  frame_.pointer.pressed = frame_.pointer.released = false;
  // A finger that rests without moving sends no events, yet still counts as using the pointer.
  frame_.pointerUsed = frame_.pointer.down;
}

void TouchControls::PushImGui(const WindowPointer& state) {
  // A drag's moves collapse into one state, so ImGui does not lag behind the finger;
  // a press and a release each keep a frame of their own.
  if (state.down && imgui_.size() > 1 && imgui_.back().down) {
    // A press at A followed by moves to B and C before any read leaves A and C in the queue. A
    // release is not overwritten, since both the new state and the last one must be down.
    imgui_.back() = state;
    return;
  }
  imgui_.push_back(state);
}

std::optional<WindowPointer> TouchControls::NextImGuiPointer() {
  if (!imgui_.empty()) {
    lastImGui_ = imgui_.front();
    imgui_.pop_front();
    imguiUsed_ = true;
  }
  // Nothing is reported before the first pointer state; after that an empty queue repeats the last
  // one, so ImGui keeps seeing a still finger as held.
  if (!imguiUsed_) return std::nullopt;
  return lastImGui_;
}

void TouchControls::Draw(ImDrawList& list, const WindowFonts& fonts) const {
  const ImU32 fill = IM_COL32(14, 18, 26, 110), ring = IM_COL32(235, 240, 250, 150);
  const ImU32 pressed = IM_COL32(240, 176, 64, 140), text = IM_COL32(240, 244, 250, 230);
  const float line = std::max(2.f, 2.f * scale_);
  for (const TouchControl& c : layout_.controls()) {
    const Role role = ControlRole(c.name);
    const bool held =
        std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second.role == role; });
    const ImVec2 centre{c.rect.x + c.rect.w * 0.5f, c.rect.y + c.rect.h * 0.5f};
    if (c.name == "Pause") {
      list.AddRectFilled({c.rect.x, c.rect.y}, {c.rect.right(), c.rect.bottom()}, held ? pressed : fill,
                         c.rect.h * 0.3f);
      list.AddRect({c.rect.x, c.rect.y}, {c.rect.right(), c.rect.bottom()}, ring, c.rect.h * 0.3f, 0, line);
    } else {
      const float r = std::min(c.rect.w, c.rect.h) * 0.5f;
      list.AddCircleFilled(centre, r, held ? pressed : fill, 48);
      list.AddCircle(centre, r, ring, 48, line);
    }
    const float px = TouchLayout::LabelPx(c);
    const ImVec2 size = fonts.Measure(Face::Bold, px, c.label);
    fonts.Draw(list, Face::Bold, px, {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f}, text, c.label);
  }
  const float reach = layout_.stickRadius();
  bool stick = false;
  for (const auto& [id, f] : fingers_) {
    if (f.role != Role::Stick) continue;
    stick = true;
    list.AddCircleFilled({f.origin.x, f.origin.y}, reach, fill, 48);
    list.AddCircle({f.origin.x, f.origin.y}, reach, ring, 48, line);
    glm::vec2 knob = f.at - f.origin;
    // The origin normally keeps the thumb within reach; this covers a radius that shrank since the
    // finger's last event.
    if (glm::length(knob) > reach) knob = glm::normalize(knob) * reach;
    list.AddCircleFilled({f.origin.x + knob.x, f.origin.y + knob.y}, reach * 0.45f, ring, 32);
  }
  if (!stick) {
    // Where a thumb will find the stick: a faint ring in the lower left.
    const ImVec2 hint{safeArea_.x + reach * 1.8f, safeArea_.bottom() - reach * 2.6f};
    list.AddCircle(hint, reach, IM_COL32(235, 240, 250, 70), 48, line);
    const float px = std::max(14.f, 20.f * scale_);
    const ImVec2 size = fonts.Measure(Face::Text, px, "Move");
    fonts.Draw(list, Face::Text, px, {hint.x - size.x * 0.5f, hint.y - size.y * 0.5f},
               IM_COL32(235, 240, 250, 120), "Move");
  }
}

}  // namespace centurion::desktop
