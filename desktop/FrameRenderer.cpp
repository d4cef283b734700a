#include "desktop/FrameRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/QualitySettings.h"
#include "desktop/Screenshot.h"
#include "desktop/Theme.h"

namespace centurion::desktop {

FrameRenderer::FrameRenderer(Targets targets, float dpi, bool keepDrawing)
    : t_(targets), dpi_(dpi), keepDrawing_(keepDrawing), view3d_(std::make_unique<ArenaView>()) {
  if (!view3d_->ok())
    t_.world.Log(LogLevel::Error, "window: the 3D view cannot be drawn: " + view3d_->error());
  if (!upscaler_.ok())
    t_.world.Log(LogLevel::Warning, "window: the 3D view is scaled by a blit: " + upscaler_.error());
}

void FrameRenderer::Draw() {
  const int w = t_.window.width(), h = t_.window.height();
  DrawScene(w, h);
  PlaceWidgets();
  std::optional<WindowPointer> pointer = t_.touch.NextImGuiPointer();
  if (!pointers_.empty()) {
    pointer = pointers_.front();
    pointers_.pop_front();
  }
  t_.window.BeginFrame(pointer);
  DrawWidgets(w, h);
  RenderAndPresent(w, h);
}

void FrameRenderer::PlaceWidgets() {
  if (t_.touch.fingers() == 0) laidOutForTouch_ = t_.touch.enabled();
  t_.layouts.SetTouch(laidOutForTouch_);
  // A touch screen keeps its own layouts upright too (a browser puts an upright phone's
  // game away; the thumb-sized controls need the touch overlay's room).
  t_.layouts.SetNarrow(!laidOutForTouch_ && t_.window.width() < t_.window.height());
  t_.layouts.UseScene(t_.world.ActiveSceneName());
  t_.layout.SetThumbSized(t_.input.TouchControlsShown());
  t_.layout.SetTouch(laidOutForTouch_);
  t_.layout.Build(t_.world, t_.layouts, static_cast<float>(t_.window.width()),
                  static_cast<float>(t_.window.height()));
  t_.focus.Sync(t_.world.unscaledTime());
  placedLoad_ = t_.world.sceneLoads();
}

void FrameRenderer::DrawArena(int w, int h) {
  const double now = t_.world.unscaledTime();
  FirstPersonController& player = t_.player;
  t_.combat.Update(player.selectedWeapon(), now);
  const FpsPlayer* fps = t_.framework.MainPlayer();
  shot_ = {player.View(), t_.lens.Projection(w, h), player.eye(), player.forward(),
           t_.combat.ViewState(t_.arena.feedback(), now)};
  if (!fps || fps->health() <= 0.f) shot_.weapon.name.clear();  // no hands once dead
  shotSize_ = {static_cast<float>(w), static_cast<float>(h)};
  if (!unseen_) Draw3d(0, w, h);
}

// At full resolution without multisampling the view draws straight onto the
// destination; otherwise into the off-screen target, which then is resolved or scaled
// up onto it.
void FrameRenderer::Draw3d(GLuint destination, int w, int h) {
  const QualitySettings q = QualitySettings::ForLevel(t_.world.QualityLevel());
  if (q.renderScale >= 1.f && q.msaaSamples == 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(0, 0, w, h);
    view3d_->Draw(t_.arena, shot_);
    return;
  }
  scene3d_.Bind(w, h, q.renderScale, q.msaaSamples);
  view3d_->Draw(t_.arena, shot_);
  scene3d_.Present(destination, w, h, upscaler_);
}

void FrameRenderer::DrawScene(int w, int h) {
  if (t_.arena.Update() && view3d_->ok()) {
    DrawArena(w, h);
    return;
  }
  if (!unseen_) ClearBackground(0, w, h);
}

void FrameRenderer::ClearBackground(GLuint framebuffer, int w, int h) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, w, h);
  glClearColor(0.07f, 0.08f, 0.11f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

GuiLook FrameRenderer::GuiLookNow() {
  // The screen's look comes from the layout of the object whose component lays it out.
  const std::string scene = t_.world.ActiveSceneName();
  if (scene != guiScene_) {
    guiScene_ = scene;
    guiObject_.clear();
    for (const rt::Object* o : t_.world.AllObjects())
      if (std::any_of(o->components().begin(), o->components().end(),
                      [](const Component* c) { return c->DrawsGui(); })) {
        guiObject_ = o->path();
        break;
      }
  }
  GuiLook look;
  look.screen = guiScene_ + "/" + guiObject_;
  if (const LayoutSpec* spec = guiObject_.empty() ? nullptr : t_.layouts.Find(guiObject_)) {
    if (!spec->title.empty()) look.title = spec->title;
    look.subtitle = spec->caption;
    if (spec->rect[2] > 0.f) look.panelWidth = spec->rect[2];
    look.font = spec->font;
  }
  look.area = t_.layout.safeArea();
  look.scale = LayoutSpec::ScaleFor(look.area.w, look.area.h);
  look.textScale = LayoutSpec::TextScaleFor(look.area.w, look.area.h, dpi_);
  look.fonts = &t_.window.fonts();
  if (laidOutForTouch_) look.thumbPx = LayoutSpec::ThumbPx(look.scale, dpi_);
  return look;
}

HudView FrameRenderer::HudViewNow(int w, int h) const {
  const FpsPlayer* fps = t_.framework.MainPlayer();
  const glm::vec3 ahead = t_.player.forward();
  HudView hud;
  hud.width = static_cast<float>(w);
  hud.height = static_cast<float>(h);
  hud.yaw = std::atan2(ahead.x, ahead.z);
  hud.eye = t_.player.eye();
  hud.health = fps ? fps->health() : 0.f;
  hud.safe = t_.layout.safeArea();
  hud.scale = LayoutSpec::ScaleFor(hud.safe.w, hud.safe.h);
  hud.textScale = LayoutSpec::TextScaleFor(hud.safe.w, hud.safe.h, dpi_);
  // The ammo panel stands where the mission's layout says, on the row of its readouts.
  if (const LayoutSpec* spec = t_.layouts.Find(kAmmoPanelPath))
    hud.ammo =
        t_.layout.PlaceLoose(*spec, CombatHud::AmmoWordsWidth(t_.window.fonts(), hud.textScale, hud.scale));
  return hud;
}

// The fight's HUD goes under the scenes' widgets, so fades and menus cover it; the
// crosshair stays on top. A death keeps the HUD under the dimming fade and says so over
// it, until a result screen comes.
void FrameRenderer::DrawHud(int w, int h) {
  ammoPanel_.reset();
  deathBanner_.reset();
  if (!t_.arena.shown() || !t_.framework.MainPlayer()) return;
  const HudView hud = HudViewNow(w, h);
  const bool dead = hud.health <= 0.f;
  if (!t_.fight.running() && !(dead && !t_.layout.ModalShown())) return;
  const double now = t_.world.unscaledTime();
  t_.combat.Draw(*ImGui::GetBackgroundDrawList(), t_.window.fonts(), t_.painter.pictures(), hud,
                 t_.arena.feedback(), now);
  ammoPanel_ = t_.combat.AmmoPanel(hud);
  if (dead)
    deathBanner_ = t_.combat.DrawDeath(*ImGui::GetForegroundDrawList(), t_.window.fonts(), hud,
                                       t_.arena.feedback(), now);
  else
    t_.combat.DrawCrosshair(*ImGui::GetForegroundDrawList(), hud, t_.arena.feedback(), now);
}

// Where the 3D view cannot be drawn, the mission says so instead of showing an empty
// arena.
void FrameRenderer::DrawViewFailure(int w, int h) {
  if (view3d_->ok() || !t_.arena.shown()) return;
  const char* text = "The 3D view cannot be drawn with this OpenGL (the log says why).";
  const float px = t_.layout.FontPx(22.f);
  const WindowFonts& fonts = t_.window.fonts();
  const ImVec2 size = fonts.Measure(Face::Text, px, text);
  fonts.Draw(*ImGui::GetBackgroundDrawList(), Face::Text, px,
             {(static_cast<float>(w) - size.x) * 0.5f, static_cast<float>(h) * 0.4f},
             theme::ToU32(theme::kText), text);
}

// Worked out when asked (the layout listing), not each frame: nothing else reads it.
std::optional<Rect> FrameRenderer::weaponOnScreen() const {
  if (shot_.weapon.name.empty()) return std::nullopt;
  const auto [fw, fh] = shotSize_;
  const Rect gun =
      ViewWeapon::GunOnScreen(shot_.weapon, shot_.eye, shot_.forward, shot_.projection * shot_.view, fw, fh);
  const float x0 = std::max(gun.x, 0.f), y0 = std::max(gun.y, 0.f);
  const float x1 = std::min(gun.right(), fw), y1 = std::min(gun.bottom(), fh);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

void FrameRenderer::DrawWidgets(int w, int h) {
  ImDrawList& background = *ImGui::GetBackgroundDrawList();
  DrawViewFailure(w, h);
  DrawHud(w, h);
  t_.painter.Draw(t_.layout, background, t_.window.fonts(), t_.input.input().mouse);
  const Rect& safe = t_.layout.safeArea();
  const float scale = LayoutSpec::ScaleFor(safe.w, safe.h);
  std::vector<Rect> keepClear;
  if (ammoPanel_) keepClear.push_back(*ammoPanel_);
  t_.touch.Arrange(static_cast<float>(w), safe, scale, LayoutSpec::ThumbPx(scale, dpi_), keepClear);
  if (t_.input.TouchControlsShown()) t_.touch.Draw(background, t_.window.fonts());
  // No menu action reaches a running fight, so its HUD's buttons show no focus frame
  // (the one left on Inventory after it closed would stay lit through the fight).
  if (!t_.settings.open() && !t_.fight.takesInput())
    t_.focus.Draw(background,
                  std::max(1.f, LayoutSpec::ScaleFor(static_cast<float>(w), static_cast<float>(h))));
  t_.gui.Draw(GuiLookNow());
  t_.settings.Draw(static_cast<float>(w), static_cast<float>(h), t_.layout, dpi_, t_.window.fonts(),
                   laidOutForTouch_);
  t_.video.Draw(t_.world.unscaledTime(), static_cast<float>(w), static_cast<float>(h), t_.window.fonts());
}

void FrameRenderer::RenderAndPresent(int w, int h) {
  if (unseen_) {
    ImGui::Render();
  } else {
    t_.window.RenderImGui();
  }
  // Only a driven game takes screenshots (and has unseen frames); a player's frames are
  // not copied.
  if (const ImDrawData* drawn = ImGui::GetDrawData(); drawn && (keepDrawing_ || unseen_))
    widgetsDrawn_.Keep(*drawn);
  presentedWidth_ = w;
  presentedHeight_ = h;
  drawn_ = true;
  shownLatest_ = !unseen_;
  if (!unseen_) t_.window.Swap();
}

void FrameRenderer::ShowLatest() {
  if (shownLatest_) return;
  DrawPresented(0);
  t_.window.Swap();
  shownLatest_ = true;
}

// The presented frame again, off screen: the 3D view drawn again from the same shot of
// the same arena (only a frame changes them) and the widgets' drawing as it was kept.
void FrameRenderer::RedrawPresented() {
  composite_.Bind(presentedWidth_, presentedHeight_, 1.f, 0);
  DrawPresented(composite_.readFramebuffer());
}

void FrameRenderer::DrawPresented(GLuint framebuffer) {
  const int w = presentedWidth_, h = presentedHeight_;
  if (t_.arena.shown() && view3d_->ok())
    Draw3d(framebuffer, w, h);
  else
    ClearBackground(framebuffer, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  if (!widgetsDrawn_.empty()) t_.window.RenderImGui(widgetsDrawn_.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool FrameRenderer::SaveScreenshot(const std::string& path, std::string* error) {
  if (!drawn_) Draw();
  RedrawPresented();
  return Screenshot::Save(composite_.readFramebuffer(), composite_.width(), composite_.height(), path, error);
}

bool FrameRenderer::ScreenshotPng(std::string* png, std::string* error) {
  if (!drawn_) Draw();
  RedrawPresented();
  return Screenshot::Encode(composite_.readFramebuffer(), composite_.width(), composite_.height(), png,
                            error);
}

}  // namespace centurion::desktop
