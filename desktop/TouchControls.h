#pragma once
// The touch screen as a player's hands. Each finger gets a role when it lands:
// - in a running mission: on a touch control (TouchLayout) that control (Fire,
//   Grenade and Health pack act once per tap, Pause presses the mission's pause); on
//   a widget that takes input a pointer, as a mouse; else on the left half the move
//   stick, which appears where the thumb landed and follows it past its reach; else
//   a look drag, whose motion turns the view as the mouse does (sensitivity and
//   smoothing of the look control);
// - elsewhere (menus, pause, result screens) the first finger is the pointer: its
//   tap is a click, through the same hit test as the mouse's, and its drag moves a
//   slider. Other fingers do nothing there.
// Fingers act at once and together (move, look and fire at the same time).
// The pointer is also handed to Dear ImGui, one state per frame, so its windows
// take taps as clicks too.

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopWindow.h"
#include "desktop/TouchLayout.h"
#include "desktop/WidgetPainter.h"

struct ImDrawList;

namespace centurion::desktop {

struct FingerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  std::int64_t id = 0;
  float x = 0.f, y = 0.f;  // window pixels
};

// What the fingers did since the last Consume.
struct TouchFrame {
  glm::vec2 move{0.f};  // x right, y forward, length up to 1 (held)
  glm::vec2 look{0.f};  // look drag in reference pixels, until taken
  bool fire = false, grenade = false, healthPack = false, pause = false, reload = false;
  bool fireHeld = false;  // a finger rests on Fire
  int weaponStep = 0;     // taps of the weapon-switch control
  MouseState pointer;
  bool pointerUsed = false;  // the pointer went down, moved or up, or is held
};

class TouchControls {
 public:
  enum class Role { None, Pointer, Stick, Look, Fire, Grenade, HealthPack, Pause, Reload, Weapon };
  using WidgetAt = std::function<bool(float x, float y)>;

  explicit TouchControls(TouchLayout layout) : layout_(std::move(layout)) {}
  // On with --touch, and at the first finger event.
  void Enable() { enabled_ = true; }
  bool enabled() const { return enabled_; }
  // Places the controls for a window of width pixels (the left half moves).
  void Arrange(float width, const Rect& safeArea, float scale, float minSidePx,
               const std::vector<Rect>& keepClear = {}) {
    layout_.Arrange(safeArea, scale, minSidePx, keepClear);
    width_ = width;
    safeArea_ = safeArea;
    scale_ = scale;
  }
  const TouchLayout& layout() const { return layout_; }

  // One finger event; mission: whether a fight runs (sticks and controls work).
  void Handle(const FingerEvent& e, bool mission, const WidgetAt& widgetAt);
  const TouchFrame& frame() const { return frame_; }
  // Clears what acts once, keeps what is held (and the look drag, see TakeLook).
  void Consume();
  // The look drag since the last call, for a frame that turns the view.
  glm::vec2 TakeLook() {
    const glm::vec2 look = frame_.look;
    frame_.look = {0.f, 0.f};
    return look;
  }
  // Fingers that are down, and the role of one.
  std::size_t fingers() const { return fingers_.size(); }
  Role RoleOf(std::int64_t id) const;
  bool IsDown(std::int64_t id) const { return fingers_.count(id) != 0; }
  static const char* RoleName(Role role);
  // The pointer for Dear ImGui's next frame, once the pointer was used.
  std::optional<WindowPointer> NextImGuiPointer();

  // The mission's controls, the stick where a thumb holds it.
  void Draw(ImDrawList& list, const WindowFonts& fonts) const;

 private:
  struct Finger {
    Role role = Role::None;
    glm::vec2 origin{0.f}, at{0.f};
  };
  Role RoleAt(float x, float y, bool mission, const WidgetAt& widgetAt) const;
  void Down(Finger& f, const FingerEvent& e);
  void UpdateStick();
  void PushImGui(const WindowPointer& state);

  TouchLayout layout_;
  bool enabled_ = false;
  float scale_ = 1.f;
  float width_ = 0.f;
  Rect safeArea_;
  std::map<std::int64_t, Finger> fingers_;
  TouchFrame frame_;
  std::deque<WindowPointer> imgui_;
  WindowPointer lastImGui_;
  bool imguiUsed_ = false;
};

}  // namespace centurion::desktop
