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
      boxes_(std::make_unique<BoxRenderer>()) {
  hook_->game = this;
  std::weak_ptr<HookCell> cell = hook_;
  world_.AddEndOfFrameHook([cell] {
    if (auto c = cell.lock(); c && c->game) c->game->RenderFrame();
  });
  if (options_.openLinks) world_.SetLinkOpener([this](const std::string& url) { links_.Open(url); });
  rt::HeadlessGui* recorder = &runtime.gui();
  (void)recorder;
  world_.SetGuiPassHooks([this] { gui_.BeginPass(); }, [this] { gui_.EndPass(); });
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

void DesktopGame::DrawCrosshair(ImDrawList& draw, float w, float h) const {
  const ImVec2 c{std::floor(w * 0.5f), std::floor(h * 0.5f)};
  const float arm = std::max(8.f, h * 0.018f), gap = arm * 0.35f, thick = std::max(2.f, h * 0.003f);
  const ImU32 shadow = IM_COL32(0, 0, 0, 200), line = IM_COL32(255, 255, 255, 255);
  for (int pass = 0; pass < 2; ++pass) {
    const float t = pass == 0 ? thick + 2.f : thick;
    const ImU32 col = pass == 0 ? shadow : line;
    draw.AddLine({c.x - arm, c.y}, {c.x - gap, c.y}, col, t);
    draw.AddLine({c.x + gap, c.y}, {c.x + arm, c.y}, col, t);
    draw.AddLine({c.x, c.y - arm}, {c.x, c.y - gap}, col, t);
    draw.AddLine({c.x, c.y + gap}, {c.x, c.y + arm}, col, t);
  }
  draw.AddRectFilled({c.x - 1.f, c.y - 1.f}, {c.x + 1.f, c.y + 1.f}, line);
}

void DesktopGame::RenderFrame() {
  const double start = NowMs();
  const int w = window_.width(), h = window_.height();
  layouts_.UseScene(world_.ActiveSceneName());

  composite_.Bind(w, h, 1.f, 0);
  hasArena_ = arena_.Update();
  if (hasArena_) {
    const QualitySettings q = QualitySettings::ForLevel(world_.QualityLevel());
    scene3d_.Bind(w, h, q.renderScale, q.msaaSamples);
    const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.f;
    const glm::mat4 projection = glm::perspective(glm::radians(65.f), aspect, 0.05f, 400.f);
    boxes_->Draw(arena_.boxes(), player_.View(), projection, player_.eye());
    scene3d_.Present(composite_.readFramebuffer(), w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, composite_.readFramebuffer());
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, composite_.readFramebuffer());
    glViewport(0, 0, w, h);
    glClearColor(0.07f, 0.08f, 0.11f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  layout_.Build(world_, layouts_, static_cast<float>(w), static_cast<float>(h));
  ImDrawList& background = *ImGui::GetBackgroundDrawList();
  painter_.Draw(layout_, background, window_.font(), input_.input().mouse);
  if (hasArena_ && MissionRunning())
    DrawCrosshair(*ImGui::GetForegroundDrawList(), static_cast<float>(w), static_cast<float>(h));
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
