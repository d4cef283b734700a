#pragma once
// The game in a window: the headless runtime's world, game code and scene data,
// with the desktop's screen, input, sound and links plugged in.
//
// Every frame the world runs (the player's loop or the driver's frames), its
// end-of-frame hook draws it (RenderFrame), in this order:
//   1. the active scene's layouts are looked up (first sight of a scene reads them);
//   2. DrawScene: the mission's arena in first person when a player lives, else a
//      clear screen;
//   3. PlaceWidgets: the widgets are placed (UiLayout) and the menu focus follows them;
//   4. DrawWidgets: the fight's HUD and crosshair, the retained widgets over it, the
//      focus frame, the window's settings screen;
//   5. DrawGuiScreens: the OnGUI screens through Dear ImGui; the frame is presented;
//   6. AfterPresent: sound and links are brought up to date, the window's events are
//      read (and, when driven, acted on).
// The picture is composed off-screen, so a screenshot always shows the last frame
// the window presented. Input acts between frames, as the driver's commands do.
//
// Interactive: Run() paces frames at the engine's frame-rate cap (unlimited with
// vsync until one is set) and feeds the measured step to the world. Driven: the
// driver runs the frames at its fixed step; the input that reaches the window is
// what the script sends through SDL's event queue (`click`, `key`, `pad`).

#include <deque>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "desktop/ArenaScene.h"
#include "desktop/ArenaView.h"
#include "desktop/AudioMixer.h"
#include "desktop/CameraLens.h"
#include "desktop/CombatHud.h"
#include "desktop/DesktopWindow.h"
#include "desktop/DrawDataCopy.h"
#include "desktop/FirstPersonController.h"
#include "desktop/FramePacer.h"
#include "desktop/FrameStats.h"
#include "desktop/ImGuiGui.h"
#include "desktop/InputCollector.h"
#include "desktop/LayoutSource.h"
#include "desktop/LinkOpener.h"
#include "desktop/MenuFocus.h"
#include "desktop/PlayerVolumes.h"
#include "desktop/RenderTarget.h"
#include "desktop/SettingsScreen.h"
#include "desktop/SoundRouter.h"
#include "desktop/TouchControls.h"
#include "desktop/UiLayout.h"
#include "desktop/VirtualGamepad.h"
#include "desktop/WidgetPainter.h"
#include "desktop/WindowSettings.h"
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
  // Margins of the window that hold nothing (a notch), in window pixels: x, y the
  // left and top, w, h the right and bottom.
  Rect safeInsets;
  // The screen's density in dots per inch; 0: as the display reports it, if it does.
  float dpi = 0.f;
};

// What a real click did: where it went and the widget that took it.
struct ClickResult {
  float x = 0.f, y = 0.f;
  std::string hit;  // the path of the widget that took the click, empty when none did
  std::string hitKind;
};

class DesktopGame {
 public:
  DesktopGame(rt::Runtime& runtime, DesktopWindow& window, GameOptions options);
  ~DesktopGame();
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;

  // The player's loop, until the window closes or the game quits. Returns 0.
  int Run();
  // Draws the world as it is now and presents it (also called by the frame hook).
  void RenderFrame();
  bool closeRequested() const { return closeRequested_; }
  // Writes the last presented frame as PNG; draws one first if none was yet.
  bool SaveScreenshot(const std::string& path, std::string* error);
  // Where the widgets of the last frame were (UiLayout::Describe); draws a frame first
  // if none was yet.
  std::string LayoutJson();
  // A left click at the centre of the drawn widget at path, through SDL's event
  // queue and the window's hit test; nullopt when no such widget is drawn.
  std::optional<ClickResult> Click(const std::string& path);
  // A key press and release (SDL key names, "Shift+Tab"); false for an unknown name.
  bool Key(const std::string& name);
  const FrameStats& stats() const { return stats_; }
  void ResetStats() { stats_.Reset(); }
  // The OpenGL context the window draws with (version and renderer).
  const std::string& glDescription() const { return window_.glDescription(); }
  FirstPersonController& player() { return player_; }

  // Reads the window's pending events and acts on them now, between frames (the
  // driver's `pad` does this after each change of the script's gamepad).
  void PollInput();
  VirtualGamepad& scriptGamepad() { return scriptGamepad_; }
  const Gamepad& gamepad() const { return input_.gamepad(); }
  // The object path of the widget with the menu focus, or empty.
  std::string FocusPath() const;
  const SettingsScreen& settingsScreen() const { return settingsScreen_; }
  const WindowSettings& windowSettings() const { return settings_; }
  const AudioMixer& mixer() const { return mixer_; }
  // Whether the window is in the background (unfocused or minimised).
  bool background() const { return input_.input().background; }
  bool fullscreen() const { return window_.fullscreen(); }
  SDL_Window* windowHandle() const { return window_.handle(); }
  const TouchControls& touch() const { return touch_; }
  // The window less the safe insets, in window pixels, and the screen's density (0
  // when unknown).
  const Rect& safeArea() const { return layout_.safeArea(); }
  float dpi() const { return dpi_; }
  // Whether the touch controls of a mission are drawn and take fingers now.
  bool TouchControlsShown() const;
  // The camera's field of view (settings write it; the 3D view reads it each frame).
  CameraLens& lens() { return lens_; }

 private:
  struct HookCell {
    DesktopGame* game = nullptr;
  };
  void ApplyInput(float dt);
  void ApplyMenuInput(const FrameInput& in, const GamepadFrame& pad);
  void ApplyTouch(const FrameInput& in);
  void GoToBackground();
  void ApplySettings(const SettingsValues& values);
  SettingsValues CurrentSettings() const;
  bool SettingsOpenerShown() const;
  void DrawSettings(float w, float h);
  void DrawScene(int w, int h);
  void DrawArena(int w, int h);
  static void ClearBackground(GLuint framebuffer, int w, int h);
  void RedrawPresented();
  void PlaceWidgets(int w, int h);
  GuiLook GuiLookNow();
  // A widget of the window's own screens that takes clicks, by path, or nullptr.
  const ScreenItem* FindScreenItem(const std::string& path) const;
  void DrawWidgets(int w, int h);
  void DrawGuiScreens(int w, int h);
  void AfterPresent();
  bool MissionRunning() const;
  void PressPauseButton();  // the button the layout marks "pause"
  void SetMouseCaptured(bool captured);

  rt::Runtime& runtime_;
  rt::World& world_;
  rt::FpsFrameworkImpl& framework_;
  DesktopWindow& window_;
  GameOptions options_;
  std::shared_ptr<HookCell> hook_;
  AudioMixer mixer_;
  SoundRouter sounds_;
  LinkOpener links_;
  ImGuiGui gui_;
  LayoutSource layouts_;
  UiLayout layout_;
  WidgetPainter painter_;
  ArenaScene arena_;
  FirstPersonController player_;
  InputCollector input_;
  MenuFocus focus_;
  WindowSettings settings_;
  PlayerVolumes volumes_;
  SettingsScreen settingsScreen_;
  VirtualGamepad scriptGamepad_;
  TouchControls touch_;
  FramePacer pacer_;
  FrameStats stats_;
  std::unique_ptr<ArenaView> view3d_;
  CameraLens lens_;
  CombatHud combat_;
  RenderTarget scene3d_;
  RenderTarget composite_;  // screenshots only: the presented frame drawn again
  DrawDataCopy widgetsDrawn_;
  int presentedWidth_ = 0, presentedHeight_ = 0;
  float dpi_ = 0.f;
  bool hasArena_ = false;
  bool rendered_ = false;
  std::optional<Rect> ammoPanel_;  // the ammo counter as last drawn, if it was
  bool closeRequested_ = false;
  bool mouseCaptured_ = false;
  bool mouseReleased_ = false;  // the player freed the mouse in a mission (Tab)
  double lastPresent_ = 0.0;
  std::deque<WindowPointer> scriptPointer_;  // a script's clicks on Dear ImGui's widgets, one per frame
  std::string guiScene_;                     // the scene the OnGUI screen's object was looked up in
  std::string guiObject_;                    // that object's path, empty when the scene has none
};

}  // namespace centurion::desktop
