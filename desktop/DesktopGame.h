#pragma once
// The game in a window: the headless runtime's world, game code and scene data, with
// the desktop's screen, input, sound and links plugged in. DesktopGame puts the parts
// together; each has one job:
//   InputRouter     what the player's keys, mouse, gamepads and fingers do now;
//   FrameRenderer   draws the world as it is and presents it;
//   SettingsBridge  the window's own settings, applied and saved;
//   ServiceBinding  the window's GUI and link opener in the runtime for its life;
//   SoundRouter     the world's sounds to the mixer.
//
// One frame is one call of Step, whoever drives it: the desktop's loop (DesktopLoop),
// a browser's animation frame, or the driver's frames. A step, in this order:
//   1. the window's pending events are read and acted on (InputRouter);
//   2. the world's frame runs over dt seconds (rt::World::RunFrame, steps 1 to 8);
//   3. the window draws that frame and presents it (FrameRenderer);
//   4. sound follows the world, finished link openers are collected.
// Step never blocks and never waits for the next frame: pacing is the caller's.
// Between steps, the driver's window commands act through the same input path
// (PollInput), as the driver's commands act between the world's frames.

#include <string>

#include "desktop/ArenaScene.h"
#include "desktop/AudioMixer.h"
#include "desktop/CameraLens.h"
#include "desktop/CombatHud.h"
#include "desktop/DesktopWindow.h"
#include "desktop/FightState.h"
#include "desktop/FirstPersonController.h"
#include "desktop/FrameRenderer.h"
#include "desktop/FrameStats.h"
#include "desktop/ImGuiGui.h"
#include "desktop/InputRouter.h"
#include "desktop/LayoutSource.h"
#include "desktop/LinkOpener.h"
#include "desktop/MenuFocus.h"
#include "desktop/ServiceBinding.h"
#include "desktop/SettingsBridge.h"
#include "desktop/SoundRouter.h"
#include "desktop/TouchControls.h"
#include "desktop/UiLayout.h"
#include "desktop/VideoCard.h"
#include "desktop/VirtualGamepad.h"
#include "desktop/WidgetPainter.h"
#include "runtime/Runtime.h"

namespace centurion::desktop {

struct GameOptions {
  // Run by a script (the driver): vsync off, and each presented frame kept for screenshots.
  bool driven = false;
  bool openLinks = true;
  // The window size of the player's settings replaces the one the window opened with.
  bool useStoredSize = true;
  // The touch controls from the start (they also come on at the first finger event).
  bool touch = false;
  // Shown videos play on a card for their length (skippable after a while), and the
  // next is ready only after a load delay, as a real ads service behaves.
  bool videoCards = true;
  // Margins of the window that hold nothing (a notch), in window pixels: x, y the
  // left and top, w, h the right and bottom.
  Rect safeInsets;
  // The screen's density in dots per inch; 0: as the display reports it, if it does.
  float dpi = 0.f;
};

class DesktopGame {
 public:
  DesktopGame(rt::Runtime& runtime, DesktopWindow& window, GameOptions options);
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;

  // One frame of dt seconds of wall-clock time: input, the world's frame, the drawing.
  void Step(double dt);
  // The window was closed or the game quit: the caller stops calling Step.
  bool finished() const { return input_.closeRequested() || world_.quitRequested(); }
  bool closeRequested() const { return input_.closeRequested(); }
  // Reads the window's pending events and acts on them now, between frames (the
  // driver's window commands send theirs through SDL's queue, then call this).
  void PollInput();

  // Writes the last presented frame as PNG; draws one first if none was yet.
  bool SaveScreenshot(const std::string& path, std::string* error) {
    return renderer_.SaveScreenshot(path, error);
  }
  bool ScreenshotPng(std::string* png, std::string* error) { return renderer_.ScreenshotPng(png, error); }
  const FrameStats& stats() const { return stats_; }
  void ResetStats() { stats_.Reset(); }
  // The object path of the widget with the menu focus, or empty.
  std::string FocusPath();
  bool TouchControlsShown() const { return input_.TouchControlsShown(); }
  // Whether the window is in the background (unfocused or minimised).
  bool background() const { return input_.background(); }

  // The parts, for the window's driver commands and probes.
  rt::World& world() { return world_; }
  DesktopWindow& window() { return window_; }
  const DesktopWindow& window() const { return window_; }
  FrameRenderer& renderer() { return renderer_; }
  const UiLayout& layout() const { return layout_; }
  const WidgetPainter& painter() const { return painter_; }
  const ImGuiGui& gui() const { return gui_; }
  const SettingsScreen& settingsScreen() const { return settings_.screen(); }
  const WindowSettings& windowSettings() const { return settings_.window(); }
  const AudioMixer& mixer() const { return mixer_; }
  const Gamepad& gamepad() const { return input_.gamepad(); }
  VirtualGamepad& scriptGamepad() { return scriptGamepad_; }
  const TouchControls& touch() const { return touch_; }
  FirstPersonController& player() { return player_; }
  // The screen's density in dots per inch (0 when unknown).
  float dpi() const { return renderer_.dpi(); }
  // The screen changed under the window (a phone turned, a browser's notch margins):
  // the safe insets in window pixels and the density (0: unchanged), from the next frame.
  void SetScreen(const Rect& safeInsets, float dpi);
  // The settings screen's "Export save" and "Import save", where the platform has them.
  void SetSaveTransfer(SaveTransfer transfer) { settings_.screen().SetSaveTransfer(std::move(transfer)); }

 private:
  // Reads and acts on the window's events, on the widgets as they stand.
  void ApplyInput(float dt);
  void AfterPresent();

  rt::Runtime& runtime_;
  rt::World& world_;
  DesktopWindow& window_;
  GameOptions options_;
  AudioMixer mixer_;
  SoundRouter sounds_;
  LinkOpener links_;
  ImGuiGui gui_;
  ServiceBinding services_;
  LayoutSource layouts_;
  UiLayout layout_;
  WidgetPainter painter_;
  ArenaScene arena_;
  FirstPersonController player_;
  MenuFocus focus_;
  CameraLens lens_;
  SettingsBridge settings_;
  VirtualGamepad scriptGamepad_;
  TouchControls touch_;
  CombatHud combat_;
  FightState fight_;
  VideoCard video_;
  InputRouter input_;
  FrameRenderer renderer_;
  FrameStats stats_;
  double lastPresent_ = 0.0;
};

}  // namespace centurion::desktop
