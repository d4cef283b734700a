/*
 * Turns SDL's event queue into one FrameInput that the game reads each frame. Poll drains the
 * queue, offering an event to ImGui, then to the gamepad, then to the handlers here; bound keys
 * and mouse buttons become Effects, which Apply writes into input_. Movement keys are read from
 * SDL's keyboard state once the queue is empty. Presses, motion and menu actions gather in input_
 * until Consume clears them, so the caller polls, reads and then consumes.
 */
#include "desktop/InputCollector.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstdlib>

namespace centurion::desktop {

// Clears what happened once and leaves what lasts: the pointer's position, the held button, the
// movement keys, the background state and quit.
void InputCollector::Consume() {
  FrameInput& in = input_;
  in.mouse.pressed = in.mouse.released = false;
  in.fps.mouseDx = in.fps.mouseDy = 0.f;
  in.fps.fire = in.fps.grenade = in.fps.healthPack = in.fps.reload = false;
  // -1 means that no slot was chosen.
  in.fps.selectSlot = -1;
  in.fps.wheel = 0;
  in.pause = in.inventory = in.releaseMouse = in.toggleFullscreen = in.openSettings = in.wentBackground =
      false;
  in.menu.clear();
  in.fingers.clear();
  gamepad_.Consume();
}

void InputCollector::Apply(const Effect& effect) {
  FrameInput& in = input_;
  switch (effect.action) {
    case Action::Fire:
      in.fps.fire = true;
      return;
    case Action::Reload:
      in.fps.reload = true;
      return;
    case Action::Inventory:
      in.inventory = true;
      return;
    case Action::ChangeWeapon:
      // Added up, so three wheel steps between two frames move three weapons on; a chosen slot
      // below is overwritten by the latest key instead.
      in.fps.wheel += effect.value;
      return;
    case Action::ChooseWeapon:
      in.fps.selectSlot = effect.value;
      return;
    case Action::Grenade:
      in.fps.grenade = true;
      return;
    case Action::HealthPack:
      in.fps.healthPack = true;
      return;
    case Action::Pause:
      in.pause = true;
      return;
    case Action::FreeMouse:
      in.releaseMouse = true;
      return;
    case Action::Menu:
      // For menu effects the value carries the MenuAction as an integer.
      in.menu.push_back(static_cast<MenuAction>(effect.value));
      return;
    case Action::Settings:
      in.openSettings = true;
      return;
    case Action::Fullscreen:
      in.toggleFullscreen = true;
      return;
    case Action::Move:  // held keys, read after the events
    case Action::Run:
    case Action::Look:
      return;
  }
}

void InputCollector::OnKey(const SDL_KeyboardEvent& key) {
  const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  // One key can have several effects, and each is judged on its own for repeating.
  for (const Effect& effect : KeyEffects(key.keysym.sym, shift)) {
    // A held key repeats only where a list scrolls: the menus' moves.
    const bool scrolls = effect.action == Action::Menu && effect.value <= static_cast<int>(MenuAction::Right);
    // The test for scrolling relies on the order of MenuAction: an action inserted before Right
    // would repeat too.
    if (!key.repeat || scrolls) Apply(effect);
  }
}

void InputCollector::OnWindowEvent(const SDL_Event& e) {
  // Focus and minimising are kept in separate flags because they end separately: a window that is
  // restored but still without focus remains in the background.
  if (e.type == SDL_APP_WILLENTERBACKGROUND) minimised_ = true;
  if (e.type == SDL_APP_DIDENTERFOREGROUND) minimised_ = false;
  if (e.type == SDL_WINDOWEVENT) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_CLOSE:
        input_.quit = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        unfocused_ = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        unfocused_ = false;
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        minimised_ = true;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN:
        minimised_ = false;
        break;
      default:
        break;
    }
  }
  const bool background = unfocused_ || minimised_;
  // Compared with the old state before it is overwritten, so losing the focus and then being
  // minimised counts as one change.
  if (background && !input_.background) input_.wentBackground = true;
  input_.background = background;
}

void InputCollector::Poll(bool mouseCaptured) {
  int windowW = 1, windowH = 1, drawW = 1, drawH = 1;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  SDL_GL_GetDrawableSize(window_, &drawW, &drawH);
  // On a high-density display a window 1280 wide may have 2560 drawable pixels; the factor is then
  // 2 and a pointer at 400 lands at 800. A zero size falls back to 1 to avoid dividing by zero.
  const float sx = windowW > 0 ? static_cast<float>(drawW) / static_cast<float>(windowW) : 1.f;
  const float sy = windowH > 0 ? static_cast<float>(drawH) / static_cast<float>(windowH) : 1.f;
  // Read once before the loop, so all events of this poll are judged by the same answer. Without
  // an ImGui context nothing can be typing.
  const bool typing = ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureKeyboard;

  const double now = static_cast<double>(SDL_GetTicks64()) / 1000.0;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Taps reach widgets and ImGui through the touch controls only, never twice.
    const bool fromTouch = (e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID) ||
                           ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
                            e.button.which == SDL_TOUCH_MOUSEID);
    if (fromTouch) continue;
    ImGui_ImplSDL2_ProcessEvent(&e);
    // An event the gamepad takes ends here and does not reach the cases below.
    if (gamepad_.HandleEvent(e, now)) continue;
    switch (e.type) {
      case SDL_QUIT:
        input_.quit = true;
        break;
      case SDL_WINDOWEVENT:
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        OnWindowEvent(e);
        break;
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        OnMouseEvent(e, sx, sy, mouseCaptured);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const FingerEvent::Kind kind = e.type == SDL_FINGERDOWN ? FingerEvent::Kind::Down
                                       : e.type == SDL_FINGERUP ? FingerEvent::Kind::Up
                                                                : FingerEvent::Kind::Move;
        // SDL gives finger positions as fractions of the window, so 0.5 on a drawable 1080 wide
        // becomes 540.
        input_.fingers.push_back({kind, static_cast<std::int64_t>(e.tfinger.fingerId),
                                  e.tfinger.x * static_cast<float>(drawW),
                                  e.tfinger.y * static_cast<float>(drawH)});
        break;
      }
      case SDL_MOUSEWHEEL:
        // Runs the wheel's effects once per notch: y = -2 applies WheelDown twice, and a purely
        // sideways turn does nothing.
        for (int step = 0; step < std::abs(e.wheel.y); ++step)
          for (const Effect& effect :
               MouseEffects(e.wheel.y > 0 ? MouseInput::WheelUp : MouseInput::WheelDown))
            Apply(effect);
        break;
      case SDL_KEYDOWN:
        if (!typing) OnKey(e.key);
        break;
      default:
        break;
    }
  }
  // Uses the same time as the events above, so the gamepad measures both on one clock.
  gamepad_.Update(now);
  // Must follow the loop, because SDL updates its keyboard state while it gathers events.
  ReadHeldKeys(typing);
}

// The pointer in drawable pixels (sx, sy: drawable per window pixel); while the mouse
// is captured it turns the view and the left button fires.
void InputCollector::OnMouseEvent(const SDL_Event& e, float sx, float sy, bool mouseCaptured) {
  if (e.type == SDL_MOUSEMOTION) {
    input_.mouse.x = static_cast<float>(e.motion.x) * sx;
    input_.mouse.y = static_cast<float>(e.motion.y) * sy;
    if (mouseCaptured) {
      // Summed over the motion events of a frame, and left in SDL's own units without the drawable
      // scale.
      input_.fps.mouseDx += static_cast<float>(e.motion.xrel);
      input_.fps.mouseDy += static_cast<float>(e.motion.yrel);
    }
    return;
  }
  if (e.button.button != SDL_BUTTON_LEFT) return;
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    // A quick click can set pressed and released in the same frame, so pressed is kept apart from
    // down.
    input_.mouse.pressed = input_.mouse.down = true;
    // Taken from the click itself, so it lands in the right place even if no motion event came
    // before it.
    input_.mouse.x = static_cast<float>(e.button.x) * sx;
    input_.mouse.y = static_cast<float>(e.button.y) * sy;
    if (mouseCaptured)
      for (const Effect& effect : MouseEffects(MouseInput::LeftButton)) Apply(effect);
  } else {
    // Does not depend on capture, so a button let go after the mouse was freed does not stay down.
    input_.mouse.released = true;
    input_.mouse.down = false;
  }
}

// The movement keys held now (none while a text field takes the keyboard).
void InputCollector::ReadHeldKeys(bool typing) {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  FpsInput& f = input_.fps;
  // Rebuilt from nothing on each poll, so a key that is let go needs no event of its own.
  f.forward = f.back = f.left = f.right = f.run = false;
  for (const ControlRow& row : Controls())
    for (const KeyBinding& k : row.keys) {
      // The state array is indexed by physical key while the bindings name key codes, so each is
      // translated through the current keyboard layout.
      if (!keys[SDL_GetScancodeFromKey(k.key)]) continue;
      if (k.effect.action == Action::Run) f.run = true;
      if (k.effect.action != Action::Move || typing) continue;
      // Each way has its own flag, so opposite keys can both be set, and any one of several keys
      // bound to a way is enough.
      switch (static_cast<MoveWay>(k.effect.value)) {
        case MoveWay::Forward:
          f.forward = true;
          break;
        case MoveWay::Back:
          f.back = true;
          break;
        case MoveWay::Left:
          f.left = true;
          break;
        case MoveWay::Right:
          f.right = true;
          break;
      }
    }
}

}  // namespace centurion::desktop
