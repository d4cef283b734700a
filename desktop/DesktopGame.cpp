#include "desktop/DesktopGame.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>

#include "desktop/PlayerActions.h"
#include "desktop/QualitySettings.h"
#include "desktop/Screenshot.h"
#include "platform/Services.h"
#include "runtime/fps/FpsFrameworkImpl.h"

namespace centurion::desktop {
namespace {

double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

DesktopGame::DesktopGame(rt::Runtime& runtime, DesktopWindow& window, GameOptions options)
    : runtime_(runtime),
      world_(runtime.world()),
      window_(window),
      options_(options),
      hook_(std::make_shared<HookCell>()),
      sounds_(world_, mixer_),
      links_([this](std::string_view text) { world_.Log(LogLevel::Error, text); }),
      gui_(runtime.gui()),
      layouts_(world_, [this](std::string_view text) { world_.Log(LogLevel::Warning, text); }),
      painter_(world_),
      arena_(world_),
      player_(world_, arena_),
      input_(window.handle()),
      view3d_(std::make_unique<ArenaView>()) {
  hook_->game = this;
  std::weak_ptr<HookCell> cell = hook_;
  world_.AddEndOfFrameHook([cell] {
    if (auto c = cell.lock(); c && c->game) c->game->RenderFrame();
  });
  if (options_.openLinks) world_.SetLinkOpener([this](const std::string& url) { links_.Open(url); });
  rt::HeadlessGui* recorder = &runtime.gui();
  (void)recorder;
  world_.SetGuiPassHooks([this] { gui_.BeginPass(); }, [this] { gui_.EndPass(); });
  arena_.SetSoundPlayer([this](const std::string& clip, float volume) { sounds_.PlayEffect(clip, volume); });
  services().gui = &gui_;
  window_.SetVsync(!options_.driven);
  window_.BeginFrame();
  lastPresent_ = NowMs();
}

DesktopGame::~DesktopGame() {
  hook_->game = nullptr;
  SetMouseCaptured(false);
  world_.SetLinkOpener(nullptr);
  rt::HeadlessGui* recorder = &runtime_.gui();
  world_.SetGuiPassHooks([recorder] { recorder->BeginPass(); }, [recorder] { recorder->EndPass(); });
  services().gui = recorder;
  ImGui::EndFrame();
}

int DesktopGame::Run() {
  while (!closeRequested_ && !world_.quitRequested()) {
    const int cap = world_.TargetFrameRate();
    window_.SetVsync(cap <= 0);
    const double dt = pacer_.NextFrame(cap);
    world_.SetFrameStep(dt);
    ApplyInput(static_cast<float>(dt));
    world_.RunFrame();
  }
  return 0;
}

bool DesktopGame::MissionRunning() const {
  rt::FpsFrameworkImpl* framework = rt::Framework();
  FpsPlayer* player = framework ? framework->MainPlayer() : nullptr;
  return hasArena_ && player && player->health() > 0.f && world_.TimeScale() > 0.f;
}

void DesktopGame::SetMouseCaptured(bool captured) {
  if (captured == mouseCaptured_) return;
  mouseCaptured_ = captured;
  SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

void DesktopGame::PressNamedButton(const std::string& name) {
  for (rt::Object* o : world_.AllObjects())
    if (o->name() == name && o->buttonImpl() && PlayerActions::Press(*o)) return;
}

void DesktopGame::ApplyInput(float dt) {
  const FrameInput& in = input_.input();
  if (in.quit) closeRequested_ = true;
  const bool mission = MissionRunning();
  if (!mission) mouseReleased_ = false;
  if (mission && in.releaseMouse) mouseReleased_ = !mouseReleased_;
  if (mission && in.escape) {
    mouseReleased_ = false;
    PressNamedButton("PauseButton");
  }
  const bool capture = MissionRunning() && !mouseReleased_;
  SetMouseCaptured(capture);
  if (capture) {
    player_.Apply(in.fps, dt);
  } else {
    const bool overImGui = ImGui::GetIO().WantCaptureMouse;
    const bool used = !overImGui && painter_.HandleMouse(layout_, in.mouse);
    // In a running mission a click on the view (not on a widget) takes the mouse back.
    if (mission && in.mouse.pressed && !used && !overImGui) mouseReleased_ = false;
    FpsInput keysOnly = in.fps;
    keysOnly.mouseDx = keysOnly.mouseDy = 0.f;
    keysOnly.fire = false;
    if (mission) player_.Apply(keysOnly, dt);
  }
  input_.Consume();
}

void DesktopGame::DrawArena(int w, int h) {
  const QualitySettings q = QualitySettings::ForLevel(world_.QualityLevel());
  scene3d_.Bind(w, h, q.renderScale, q.msaaSamples);
  const double now = world_.unscaledTime();
  combat_.Update(player_.selectedWeapon(), now);
  rt::FpsFrameworkImpl* framework = rt::Framework();
  const FpsPlayer* fps = framework ? framework->MainPlayer() : nullptr;
  ViewWeaponState weapon = combat_.ViewState(arena_.feedback(), now);
  if (!fps || fps->health() <= 0.f) weapon.name.clear();  // no hands once dead
  view3d_->Draw(arena_, player_.View(), lens_.Projection(w, h), player_.eye(), player_.forward(), weapon);
  scene3d_.Present(composite_.readFramebuffer(), w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, composite_.readFramebuffer());
}

void DesktopGame::RenderFrame() {
  const double start = NowMs();
  const int w = window_.width(), h = window_.height();
  layouts_.UseScene(world_.ActiveSceneName());

  composite_.Bind(w, h, 1.f, 0);
  hasArena_ = arena_.Update();
  if (hasArena_) {
    DrawArena(w, h);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, composite_.readFramebuffer());
    glViewport(0, 0, w, h);
    glClearColor(0.07f, 0.08f, 0.11f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  layout_.Build(world_, layouts_, static_cast<float>(w), static_cast<float>(h));
  ImDrawList& background = *ImGui::GetBackgroundDrawList();
  // The fight's HUD goes under the scenes' widgets, so fades and menus cover it;
  // the crosshair stays on top.
  if (hasArena_ && MissionRunning()) {
    rt::FpsFrameworkImpl* framework = rt::Framework();
    const FpsPlayer* fps = framework ? framework->MainPlayer() : nullptr;
    const glm::vec3 ahead = player_.forward();
    const HudView hud{static_cast<float>(w), static_cast<float>(h), std::atan2(ahead.x, ahead.z),
                      player_.eye(), fps ? fps->health() : 0.f};
    combat_.Draw(background, window_.font(), hud, arena_.feedback(), world_.unscaledTime());
    combat_.DrawCrosshair(*ImGui::GetForegroundDrawList(), hud, arena_.feedback(), world_.unscaledTime());
  }
  painter_.Draw(layout_, background, window_.font(), input_.input().mouse);
  // OnGUI text at 20 reference pixels, scaled with the window (the atlas font is larger).
  const float fontSize = window_.font() && window_.font()->FontSize > 0.f ? window_.font()->FontSize : 13.f;
  gui_.SetScale(20.f / fontSize *
                std::max(1.f, LayoutSpec::ScaleFor(static_cast<float>(w), static_cast<float>(h))));
  window_.RenderImGui();

  composite_.Present(0, w, h);
  window_.Swap();
  rendered_ = true;

  sounds_.Sync();
  links_.Reap();
  input_.Poll(mouseCaptured_);
  if (options_.driven) {
    if (input_.input().quit) closeRequested_ = true;
    input_.Consume();
  } else if (input_.input().quit) {
    closeRequested_ = true;
  }
  window_.BeginFrame();
  const double end = NowMs();
  stats_.Add(end - lastPresent_, end - start);
  lastPresent_ = end;
}

bool DesktopGame::SaveScreenshot(const std::string& path, std::string* error) {
  if (!rendered_) RenderFrame();
  return Screenshot::Save(composite_.readFramebuffer(), composite_.width(), composite_.height(), path, error);
}

}  // namespace centurion::desktop
