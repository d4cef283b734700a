/*
 * Gathers SDL events into one FrameInput that the game and the menus read each frame. Poll drains
 * the event queue, offers each event to ImGui and then the gamepad, and sends the rest to the
 * window, mouse and key handlers; held movement keys are read last. Two kinds of state share the
 * struct: one-time events, which pile up until Consume clears them, and lasting states such as the
 * pointer position or the background flag, which stay. Consume therefore belongs after a frame has
 * used its input and before the next Poll.
 */
#include "desktop/InputCollector.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace centurion::desktop {

void InputCollector::Consume() {
  FrameInput& in = input_;
  // Only the edges are cleared; whether the button is down and where the pointer is carry over to
  // the next frame.
  in.mouse.pressed = in.mouse.released = false;
  in.fps.mouseDx = in.fps.mouseDy = 0.f;
  in.fps.fire = in.fps.grenade = in.fps.healthPack = false;
  // -1 means no choice, since 0 is the first slot.
  in.fps.selectSlot = -1;
  in.fps.wheel = 0;
  in.escape = in.releaseMouse = in.toggleFullscreen = in.openSettings = in.wentBackground = false;
  in.menu.clear();
  in.fingers.clear();
  gamepad_.Consume();
}

// One key may feed both the game and the menus: Escape sets its flag and also queues Back. The
// reader of the frame decides which of them counts.
void InputCollector::OnKey(const SDL_Keysym& keysym) {
  const SDL_Keycode key = keysym.sym;
  FrameInput& in = input_;
  switch (key) {
    case SDLK_ESCAPE:
      in.escape = true;
      in.menu.push_back(MenuAction::Back);
      return;
    case SDLK_TAB:
      in.releaseMouse = true;
      in.menu.push_back((keysym.mod & KMOD_SHIFT) ? MenuAction::Previous : MenuAction::Next);
      return;
    case SDLK_UP:
      in.menu.push_back(MenuAction::Up);
      return;
    case SDLK_DOWN:
      in.menu.push_back(MenuAction::Down);
      return;
    case SDLK_LEFT:
      in.menu.push_back(MenuAction::Left);
      return;
    case SDLK_RIGHT:
      in.menu.push_back(MenuAction::Right);
      return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      in.menu.push_back(MenuAction::Activate);
      return;
    case SDLK_F11:
      in.toggleFullscreen = true;
      return;
    case SDLK_F10:
      in.openSettings = true;
      return;
    case SDLK_g:
      in.fps.grenade = true;
      return;
    case SDLK_h:
      in.fps.healthPack = true;
      return;
    default:
      // The digit key codes are consecutive, so key 3 selects slot 2; 0 selects nothing.
      if (key >= SDLK_1 && key <= SDLK_9) in.fps.selectSlot = static_cast<int>(key - SDLK_1);
  }
}

void InputCollector::OnWindowEvent(const SDL_Event& e) {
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
  // Lost focus and a minimised window are tracked apart, because a restored window may still lack
  // the focus. Both must clear before the program counts as in front.
  const bool background = unfocused_ || minimised_;
  // Compared with the old state before it is overwritten, so losing the focus and then being
  // minimised reports going to the background once.
  if (background && !input_.background) input_.wentBackground = true;
  input_.background = background;
}

void InputCollector::Poll(bool mouseCaptured) {
  int windowW = 1, windowH = 1, drawW = 1, drawH = 1;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  SDL_GL_GetDrawableSize(window_, &drawW, &drawH);
  // Mouse events come in window units, while the screen is laid out in drawable pixels. An 800
  // wide window with a 1600 wide drawable gives 2.
  const float sx = windowW > 0 ? static_cast<float>(drawW) / static_cast<float>(windowW) : 1.f;
  const float sy = windowH > 0 ? static_cast<float>(drawH) / static_cast<float>(windowH) : 1.f;
  // Read once before the loop, so all events of this poll follow the same answer. The context is
  // checked first because GetIO needs one.
  const bool typing = ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureKeyboard;

  const double now = static_cast<double>(SDL_GetTicks64()) / 1000.0;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Taps reach widgets and ImGui through the touch controls only, never twice.
    const bool fromTouch = (e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID) ||
                           ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
                            e.button.which == SDL_TOUCH_MOUSEID);
    if (fromTouch) continue;
    // ImGui sees the event before the gamepad can claim it with the continue below.
    ImGui_ImplSDL2_ProcessEvent(&e);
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
        // SDL gives finger positions as fractions of the window, so 0.5 on a 1600 wide drawable
        // becomes 800.
        input_.fingers.push_back({kind, static_cast<std::int64_t>(e.tfinger.fingerId),
                                  e.tfinger.x * static_cast<float>(drawW),
                                  e.tfinger.y * static_cast<float>(drawH)});
        break;
      }
      case SDL_MOUSEWHEEL:
        // SDL counts a roll away from the user as positive; subtracting makes that -1, and several
        // notches in a frame add up.
        input_.fps.wheel -= e.wheel.y;
        break;
      case SDL_KEYDOWN: {
        // Held arrows repeat in menus, as a list scrolls in any desktop program.
        const bool arrow = e.key.keysym.sym == SDLK_UP || e.key.keysym.sym == SDLK_DOWN ||
                           e.key.keysym.sym == SDLK_LEFT || e.key.keysym.sym == SDLK_RIGHT;
        // While ImGui holds the keyboard, key presses stop here, Escape and Enter included.
        if ((e.key.repeat && !arrow) || typing) break;
        OnKey(e.key.keysym);
        break;
      }
      default:
        break;
    }
  }
  // Runs once per poll even without gamepad events, with the same time the events were given.
  gamepad_.Update(now);
  ReadHeldKeys(typing);
}

// The pointer in drawable pixels (sx, sy: drawable per window pixel); while the mouse
// is captured it turns the view and the left button fires.
void InputCollector::OnMouseEvent(const SDL_Event& e, float sx, float sy, bool mouseCaptured) {
  if (e.type == SDL_MOUSEMOTION) {
    input_.mouse.x = static_cast<float>(e.motion.x) * sx;
    input_.mouse.y = static_cast<float>(e.motion.y) * sy;
    if (mouseCaptured) {
      // Summed over all motion events of the frame and left in SDL's own units, without the
      // drawable scale.
      input_.fps.mouseDx += static_cast<float>(e.motion.xrel);
      input_.fps.mouseDy += static_cast<float>(e.motion.yrel);
    }
    return;
  }
  if (e.button.button != SDL_BUTTON_LEFT) return;
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    // A press and release within one frame leave both flags set and the button up, so a quick
    // click is not lost.
    input_.mouse.pressed = input_.mouse.down = true;
    input_.mouse.x = static_cast<float>(e.button.x) * sx;
    input_.mouse.y = static_cast<float>(e.button.y) * sy;
    if (mouseCaptured) input_.fps.fire = true;
  } else {
    input_.mouse.released = true;
    input_.mouse.down = false;
  }
}

// The movement keys held now (none while a text field takes the keyboard).
void InputCollector::ReadHeldKeys(bool typing) {
  // SDL updates this array as events are pumped, so it is read after the loop. It is indexed by
  // key position, so the movement keys keep their places on other keyboard layouts.
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  FpsInput& f = input_.fps;
  f.forward = !typing && (keys[SDL_SCANCODE_W] || keys[SDL_SCANCODE_UP]);
  f.back = !typing && (keys[SDL_SCANCODE_S] || keys[SDL_SCANCODE_DOWN]);
  f.left = !typing && (keys[SDL_SCANCODE_A] || keys[SDL_SCANCODE_LEFT]);
  f.right = !typing && (keys[SDL_SCANCODE_D] || keys[SDL_SCANCODE_RIGHT]);
  f.run = keys[SDL_SCANCODE_LSHIFT] || keys[SDL_SCANCODE_RSHIFT];
}

}  // namespace centurion::desktop
