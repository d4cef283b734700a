#pragma once
// The window's input policy: what the player's keys, mouse, gamepads and fingers do
// now. Poll reads the window's pending events (InputCollector); Apply hands them on:
// - always: closing the window, F11 (fullscreen), and going to the background (as a
//   phone app when a call comes in: the fight pauses, sound mutes, and everything
//   saved so far is made durable);
// - in a fight that takes input (FightState): look, move, fire, grenade, health pack
//   and weapon choice to the player's hands; Esc, Start, a gamepad pulled out or the
//   touch Pause press the mission's own pause button; Tab frees the mouse, a click on
//   the view takes it back;
// - elsewhere: menu actions to the screen in front (the window's settings, else an
//   OnGUI screen, else the widgets' focus), and the mouse and taps to the widgets.
// Input acts between frames, as the driver's commands do.

#include "desktop/AudioMixer.h"
#include "desktop/FightState.h"
#include "desktop/FirstPersonController.h"
#include "desktop/ImGuiGui.h"
#include "desktop/InputCollector.h"
#include "desktop/LayoutSource.h"
#include "desktop/MenuFocus.h"
#include "desktop/SettingsBridge.h"
#include "desktop/TouchControls.h"
#include "desktop/UiLayout.h"
#include "desktop/WidgetPainter.h"
#include "runtime/World.h"
#include "runtime/store/PrefStore.h"

namespace centurion::desktop {

class VideoCard;

class InputRouter {
 public:
  struct Targets {
    rt::World& world;
    rt::PrefStore& store;
    const LayoutSource& layouts;
    const UiLayout& layout;
    WidgetPainter& painter;
    MenuFocus& focus;
    ImGuiGui& gui;
    SettingsBridge& settings;
    TouchControls& touch;
    FirstPersonController& player;
    AudioMixer& mixer;
    const FightState& fight;
    const VideoCard& video;
  };
  // driven: the mouse is never captured (a script has no hand on it).
  InputRouter(SDL_Window* window, Targets targets, bool driven);
  ~InputRouter();
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  // Reads the window's pending events.
  void Poll() { input_.Poll(mouseCaptured_); }
  // Acts on what was read; dt: the frame's unscaled step (0 between frames).
  void Apply(float dt);

  bool closeRequested() const { return closeRequested_; }
  // Whether the window is in the background (unfocused or minimised).
  bool background() const { return input_.input().background; }
  const FrameInput& input() const { return input_.input(); }
  const Gamepad& gamepad() const { return input_.gamepad(); }
  // Whether the touch controls of a fight are drawn and take fingers now.
  bool TouchControlsShown() const { return targets_.touch.enabled() && targets_.fight.takesInput(); }

 private:
  void ApplyWindowRequests(const FrameInput& in);
  void ApplyPause(const FrameInput& in, const GamepadFrame& pad, bool fight);
  void ApplyMenuInput(const FrameInput& in, const GamepadFrame& pad);
  void ApplyTouch(const FrameInput& in);
  void ApplyPointer(const FrameInput& in, bool fight);
  void ApplyHands(const FrameInput& in, const GamepadFrame& pad, bool captured, float dt);
  void GoToBackground();
  void PressPauseButton();  // the button the layout marks "pause"
  // Presses the first button whose layout sets that mark, as a player would.
  void PressLayoutButton(bool LayoutSpec::*marked);
  void SetMouseCaptured(bool captured);

  InputCollector input_;
  Targets targets_;
  bool driven_;
  bool closeRequested_ = false;
  bool mouseCaptured_ = false;
  bool mouseReleased_ = false;  // the player freed the mouse in a fight (Tab)
};

}  // namespace centurion::desktop
