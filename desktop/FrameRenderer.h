#pragma once
// Draws one frame of the window after the world's frame and presents it, in this order:
//   1. the 3D view follows the world (ArenaScene::Update) and is drawn: the mission's
//      arena in first person while a player lives in it (at the quality level's
//      resolution, QualitySettings), else a clear screen;
//   2. the widgets are placed (UiLayout; a new scene's layouts are read on first
//      sight) and the menu focus follows them;
//   3. the ImGui frame opens; over the 3D view go the fight's HUD, the retained
//      widgets, the touch controls and the focus frame, then the OnGUI screen the
//      world's GUI pass laid out, the window's settings screen and the crosshair;
//   4. the ImGui frame is rendered and closed; the frame is presented.
// The ImGui frame opens and closes inside Draw, so nothing of it spans two frames.
//
// The window draws straight into its back buffer: a full-screen copy from an
// off-screen picture would cost the software renderer as much as the HUD. A driven
// game keeps what the widgets drew, so SaveScreenshot draws the presented frame
// again off screen. Where the 3D view's shaders fail, that is one line in the log,
// and the mission says so on screen instead of showing an empty arena.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "desktop/ArenaScene.h"
#include "desktop/ArenaView.h"
#include "desktop/CameraLens.h"
#include "desktop/CombatHud.h"
#include "desktop/DesktopWindow.h"
#include "desktop/DrawDataCopy.h"
#include "desktop/FightState.h"
#include "desktop/FirstPersonController.h"
#include "desktop/ImGuiGui.h"
#include "desktop/InputRouter.h"
#include "desktop/LayoutSource.h"
#include "desktop/MenuFocus.h"
#include "desktop/RenderTarget.h"
#include "desktop/SettingsBridge.h"
#include "desktop/TouchControls.h"
#include "desktop/UiLayout.h"
#include "desktop/VideoCard.h"
#include "desktop/WidgetPainter.h"
#include "runtime/World.h"
#include "runtime/fps/FpsFrameworkImpl.h"

namespace centurion::desktop {

class FrameRenderer {
 public:
  struct Targets {
    rt::World& world;
    rt::FpsFrameworkImpl& framework;
    DesktopWindow& window;
    LayoutSource& layouts;
    UiLayout& layout;
    WidgetPainter& painter;
    MenuFocus& focus;
    ImGuiGui& gui;
    ArenaScene& arena;
    FirstPersonController& player;
    CameraLens& lens;
    CombatHud& combat;
    TouchControls& touch;
    SettingsBridge& settings;
    const FightState& fight;
    const InputRouter& input;
    VideoCard& video;
  };
  // keepDrawing: keep each frame's widget drawing for screenshots (a driven game).
  FrameRenderer(Targets targets, float dpi, bool keepDrawing);

  // Draws the world as it is now and presents it.
  void Draw();
  // Whether a frame was drawn yet.
  bool drawn() const { return drawn_; }
  // Places the widgets as the window stands now (Draw does it too), so input between
  // frames sees the screen that the last press left.
  void PlaceWidgets();
  // Places the widgets again when a scene was loaded since they were placed (the
  // driver loads between frames): they hold the objects of the scene they were placed in.
  void KeepWidgetsCurrent() {
    if (placedLoad_ != t_.world.sceneLoads()) PlaceWidgets();
  }
  // A pointer for Dear ImGui's frames, one state a frame, ahead of the touch pointer
  // (a script's click on an OnGUI screen).
  void QueuePointer(WindowPointer pointer) { pointers_.push_back(pointer); }
  // Frames nobody can see (a script's frames in the page, where the browser shows only
  // what the canvas holds when the script's call returns) do all of a frame's work but
  // the drawing; ShowLatest then draws the last of them on the screen.
  void SetUnseen(bool unseen) { unseen_ = unseen; }
  void ShowLatest();
  // Writes the last presented frame as PNG; draws one first if none was yet.
  bool SaveScreenshot(const std::string& path, std::string* error);
  // The same picture as PNG bytes, for an answer that carries it.
  bool ScreenshotPng(std::string* png, std::string* error);
  // The ammo panel as last drawn, if it was, and the gun in view on the screen.
  const std::optional<Rect>& ammoPanel() const { return ammoPanel_; }
  std::optional<Rect> weaponOnScreen() const;
  // Where a death's "Killed in action" was last drawn, if it was.
  const std::optional<Rect>& deathBanner() const { return deathBanner_; }
  // The layout entry of the window's own ammo panel (the mission's layout file).
  static constexpr const char* kAmmoPanelPath = "Hud/Ammo";
  float dpi() const { return dpi_; }
  void SetDpi(float dpi) { dpi_ = dpi; }

 private:
  void DrawScene(int w, int h);
  void DrawArena(int w, int h);
  void Draw3d(GLuint destination, int w, int h);
  void DrawViewFailure(int w, int h);
  static void ClearBackground(GLuint framebuffer, int w, int h);
  GuiLook GuiLookNow();
  HudView HudViewNow(int w, int h) const;
  void DrawHud(int w, int h);
  void DrawWidgets(int w, int h);
  void RenderAndPresent(int w, int h);
  void RedrawPresented();
  void DrawPresented(GLuint framebuffer);

  Targets t_;
  float dpi_;
  bool keepDrawing_;
  std::unique_ptr<ArenaView> view3d_;
  ViewShot shot_;                               // the camera of the frame last drawn
  std::pair<float, float> shotSize_{0.f, 0.f};  // and the size it was drawn at
  Upscaler upscaler_;
  RenderTarget scene3d_;
  RenderTarget composite_;  // screenshots only: the presented frame drawn again
  DrawDataCopy widgetsDrawn_;
  int presentedWidth_ = 0, presentedHeight_ = 0;
  bool drawn_ = false;
  bool unseen_ = false;
  bool shownLatest_ = true;       // the last frame is on the screen (false: it went unseen)
  std::uint64_t placedLoad_ = 0;  // the scene the widgets were placed in
  std::optional<Rect> ammoPanel_, deathBanner_;
  // The screens laid out for a finger: from the first touch, once its finger is up
  // (a tap ends on the widget it began on).
  bool laidOutForTouch_ = false;
  std::deque<WindowPointer> pointers_;
  std::string guiScene_;   // the scene the OnGUI screen's object was looked up in
  std::string guiObject_;  // that object's path, empty when the scene has none
};

}  // namespace centurion::desktop
