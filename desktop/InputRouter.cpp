#include "desktop/InputRouter.h"

#include <SDL.h>
#include <imgui.h>

#include "desktop/PlayerActions.h"
#include "desktop/VideoCard.h"

namespace centurion::desktop {

InputRouter::InputRouter(SDL_Window* window, Targets targets, bool driven)
    : input_(window), targets_(targets), driven_(driven) {}

InputRouter::~InputRouter() { SetMouseCaptured(false); }

void InputRouter::SetMouseCaptured(bool captured) {
  if (captured == mouseCaptured_) return;
  mouseCaptured_ = captured;
  SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

void InputRouter::PressPauseButton() { PressLayoutButton(&LayoutSpec::pause); }

void InputRouter::PressLayoutButton(bool LayoutSpec::*marked) {
  for (rt::Object* o : targets_.world.AllObjects()) {
    const LayoutSpec* spec = o->buttonImpl() ? targets_.layouts.Find(o->path()) : nullptr;
    if (spec && spec->*marked && PlayerActions::Press(*o)) return;
  }
}

void InputRouter::Apply(float dt) {
  const FrameInput& in = input_.input();
  const GamepadFrame& pad = input_.pad();
  ApplyWindowRequests(in);
  if (targets_.video.showing()) {
    // A video covers the window: only its card (Dear ImGui's) takes the pointer.
    SetMouseCaptured(false);
    input_.Consume();
    targets_.touch.Consume();
    return;
  }
  const bool fight = targets_.fight.takesInput();
  if (!fight) mouseReleased_ = false;
  if (fight && in.releaseMouse) mouseReleased_ = !mouseReleased_;
  ApplyPause(in, pad, fight);
  if (!fight) ApplyMenuInput(in, pad);
  ApplyTouch(in);
  if (fight && targets_.touch.frame().pause) PressPauseButton();
  const bool capture = targets_.fight.takesInput() && !mouseReleased_ && !driven_ && !in.background &&
                       !targets_.touch.enabled();
  SetMouseCaptured(capture);
  if (!capture && !targets_.settings.open()) ApplyPointer(in, fight);
  if (targets_.fight.takesInput()) ApplyHands(in, pad, capture, dt);
  input_.Consume();
  targets_.touch.Consume();
}

void InputRouter::ApplyWindowRequests(const FrameInput& in) {
  if (in.quit) closeRequested_ = true;
  if (in.toggleFullscreen) targets_.settings.ToggleFullscreen();
  if (in.wentBackground) GoToBackground();
  targets_.mixer.SetMuted(in.background);
}

void InputRouter::ApplyPause(const FrameInput& in, const GamepadFrame& pad, bool fight) {
  // A gamepad pulled out mid-fight pauses, as on a console.
  if (fight && (in.pause || pad.pause || pad.disconnected)) {
    mouseReleased_ = false;
    PressPauseButton();
  } else if (fight && (in.inventory || pad.inventory)) {
    // The Inventory's key reaches it with the mouse captured, as Esc reaches Pause.
    mouseReleased_ = false;
    PressLayoutButton(&LayoutSpec::inventory);
  }
}

void InputRouter::ApplyPointer(const FrameInput& in, bool fight) {
  const bool overImGui = ImGui::GetIO().WantCaptureMouse;
  const TouchFrame& touch = targets_.touch.frame();
  // A tap is a click, through the same hit test.
  const MouseState& mouse = touch.pointerUsed ? touch.pointer : in.mouse;
  const bool used = !overImGui && targets_.painter.HandleMouse(targets_.layout, mouse);
  if (mouse.pressed) {
    targets_.focus.Hide();
    targets_.gui.HideFocus();
  }
  // In a running fight a click on the view (not on a widget) takes the mouse back.
  if (fight && mouse.pressed && !used && !overImGui) mouseReleased_ = false;
}

void InputRouter::ApplyHands(const FrameInput& in, const GamepadFrame& pad, bool captured, float dt) {
  const TouchFrame& touch = targets_.touch.frame();
  FpsInput fps = in.fps;
  if (!captured) {
    // The mouse is free (Tab): it points at widgets and does not aim or fire.
    fps.mouseDx = fps.mouseDy = 0.f;
    fps.fire = false;
  }
  fps.moveAxis = pad.move + touch.move;
  if (glm::length(fps.moveAxis) > 1.f) fps.moveAxis = glm::normalize(fps.moveAxis);
  fps.lookAxis = pad.look;
  // The drag turns the view only in a frame that turns it (between frames dt is 0).
  if (dt > 0.f) {
    const glm::vec2 look = targets_.touch.TakeLook();
    fps.mouseDx += look.x;
    fps.mouseDy += look.y;
  }
  fps.run = fps.run || pad.run;
  fps.fire = fps.fire || pad.fire || touch.fire;
  fps.fireHeld = (captured && in.mouse.down) || pad.fireHeld || touch.fireHeld;
  fps.reload = fps.reload || pad.reload || touch.reload;
  fps.wheel += touch.weaponStep;
  fps.grenade = fps.grenade || pad.grenade || touch.grenade;
  fps.healthPack = fps.healthPack || pad.healthPack || touch.healthPack;
  fps.wheel += pad.weaponStep;
  targets_.player.Apply(fps, dt);
}

void InputRouter::ApplyTouch(const FrameInput& in) {
  if (in.fingers.empty()) return;
  TouchControls& touch = targets_.touch;
  const bool fight = targets_.fight.takesInput();
  if (!touch.enabled()) touch.Enable();
  const UiLayout& layout = targets_.layout;
  for (const FingerEvent& e : in.fingers)
    touch.Handle(e, fight, [&layout](float x, float y) { return layout.HitTest(x, y) != nullptr; });
}

void InputRouter::GoToBackground() {
  // As a phone app when a call comes in: the fight stops through the mission's own
  // pause, and everything saved so far is made durable, as the process may be killed.
  if (targets_.fight.running()) PressPauseButton();
  SetMouseCaptured(false);
  targets_.store.Flush();
}

void InputRouter::ApplyMenuInput(const FrameInput& in, const GamepadFrame& pad) {
  std::vector<MenuAction> actions = in.menu;
  actions.insert(actions.end(), pad.menu.begin(), pad.menu.end());
  SettingsBridge& settings = targets_.settings;
  if ((pad.options || in.openSettings) && !settings.open() && SettingsBridge::OpenerShown(targets_.layout)) {
    settings.Open();
    return;
  }
  for (MenuAction action : actions) {
    if (settings.open())
      settings.screen().Apply(action);
    else if (targets_.gui.shown())
      targets_.gui.Apply(action);
    else
      targets_.focus.Apply(action);
  }
}

}  // namespace centurion::desktop
