#pragma once
// Gathers SDL's events between two frames into what the game's input layers use:
// the mouse for widgets (position in drawable pixels, went down, went up, held), and
// what the keys, the mouse's buttons and wheel and the gamepads (Gamepad) do by the
// table of controls (Bindings.h): the first-person input (relative motion, held
// movement keys, fire, grenade, health pack, weapon choice), the menu actions and the
// window's own requests (close, pause, free the mouse, fullscreen, its settings), and
// whether the window is in the background. Every event is passed to Dear ImGui
// first; keys that ImGui takes for a text field do not reach the game.

#include <vector>

#include "desktop/Bindings.h"
#include "desktop/FirstPersonController.h"
#include "desktop/Gamepad.h"
#include "desktop/MenuAction.h"
#include "desktop/TouchControls.h"
#include "desktop/WidgetPainter.h"

struct SDL_Window;

namespace centurion::desktop {

struct FrameInput {
  MouseState mouse;
  FpsInput fps;
  bool quit = false;
  bool pause = false;
  bool inventory = false;
  bool releaseMouse = false;  // free the mouse, or take it back
  bool toggleFullscreen = false;
  bool openSettings = false;  // the window's settings screen
  // The window lost the focus or was minimised (a phone app sent to the back): held
  // until it is back in front; wentBackground only on the frame it happened.
  bool background = false;
  bool wentBackground = false;
  std::vector<MenuAction> menu;      // keyboard menu actions, in the order pressed
  std::vector<FingerEvent> fingers;  // touch screen events, in window pixels
};

class InputCollector {
 public:
  explicit InputCollector(SDL_Window* window) : window_(window) {}
  // Reads every pending event; the one-shot flags of the last call are cleared first.
  void Poll(bool mouseCaptured);
  const FrameInput& input() const { return input_; }
  const GamepadFrame& pad() const { return gamepad_.frame(); }
  const Gamepad& gamepad() const { return gamepad_; }
  // Clears the one-shot flags once they were used.
  void Consume();

 private:
  void Apply(const Effect& effect);
  void OnKey(const SDL_KeyboardEvent& key);
  void OnMouseEvent(const SDL_Event& e, float sx, float sy, bool mouseCaptured);
  void ReadHeldKeys(bool typing);
  void OnWindowEvent(const SDL_Event& e);

  SDL_Window* window_;
  FrameInput input_;
  Gamepad gamepad_;
  bool unfocused_ = false;
  bool minimised_ = false;
};

}  // namespace centurion::desktop
