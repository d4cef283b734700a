#include "desktop/DesktopGame.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "desktop/PlayerActions.h"
#include "desktop/QualitySettings.h"
#include "desktop/Screenshot.h"
#include "platform/Services.h"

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
      framework_(runtime.fps()),
      window_(window),
      options_(options),
      hook_(std::make_shared<HookCell>()),
      sounds_(world_, mixer_),
      links_([this](std::string_view text) { world_.Log(LogLevel::Error, text); }),
      gui_(runtime.gui()),
      layouts_(world_, [this](std::string_view text) { world_.Log(LogLevel::Warning, text); }),
      painter_(world_),
      arena_(world_, framework_),
      player_(world_, framework_, arena_),
      input_(window.handle()),
      focus_(layout_),
      settings_(WindowSettings::Load(runtime.store())),
      volumes_(world_.registry()),
      settingsScreen_([this](const SettingsValues& values) { ApplySettings(values); }),
      touch_(TouchLayout::Read((runtime.world().catalog().dataDir() / "touch" / "controls.json").string(),
                               [this](std::string_view text) { world_.Log(LogLevel::Warning, text); })),
      view3d_(std::make_unique<ArenaView>()),
      combat_(framework_) {
  if (options_.touch) touch_.Enable();
  layout_.SetSafeInsets(options_.safeInsets);
  dpi_ = options_.dpi;
  float reported = 0.f;
  const int display = SDL_GetWindowDisplayIndex(window_.handle());
  if (dpi_ <= 0.f && display >= 0 && SDL_GetDisplayDPI(display, &reported, nullptr, nullptr) == 0 &&
      std::isfinite(reported) && reported > 0.f)
    dpi_ = reported;
  layout_.SetDensity(dpi_);
  world_.Log(LogLevel::Info, "window: drawing with " + window_.glDescription());
  for (const std::string& problem : window_.fontProblems())
    world_.Log(LogLevel::Warning, "window: " + problem);
  hook_->game = this;
  std::weak_ptr<HookCell> cell = hook_;
  world_.AddEndOfFrameHook([cell] {
    if (auto c = cell.lock(); c && c->game) c->game->RenderFrame();
  });
  if (options_.openLinks) world_.SetLinkOpener([this](const std::string& url) { links_.Open(url); });
  world_.SetGuiPassHooks([this] { gui_.BeginPass(); }, [this] { gui_.EndPass(); });
  gui_.SetBack([this] { world_.LoadScene("MainMenu"); });
  arena_.SetSoundPlayer([this](const std::string& clip, float volume) { sounds_.PlayEffect(clip, volume); });
  services().gui = &gui_;
  window_.SetVsync(!options_.driven && settings_.vsync);
  if (!options_.useStoredSize) settings_.sizeStored = false;
  if (settings_.sizeStored) window_.SetWindowedSize(settings_.size.width, settings_.size.height);
  window_.SetFullscreen(settings_.fullscreen);
  player_.SetInvertLook(settings_.invertLook);
  lens_.verticalFovDegrees = settings_.fieldOfView;
  window_.BeginFrame();
  lastPresent_ = NowMs();
}

DesktopGame::~DesktopGame() {
  hook_->game = nullptr;
  SetMouseCaptured(false);
  world_.SetLinkOpener(nullptr);
  rt::HeadlessGui* headless = &runtime_.gui();
  world_.SetGuiPassHooks([headless] { headless->BeginPass(); }, [headless] { headless->EndPass(); });
  services().gui = headless;
  ImGui::EndFrame();
}

int DesktopGame::Run() {
  while (!closeRequested_ && !world_.quitRequested()) {
    const int cap = world_.TargetFrameRate();
    window_.SetVsync(settings_.vsync);
    const double dt = pacer_.NextFrame(cap);
    world_.SetFrameStep(dt);
    ApplyInput(static_cast<float>(dt));
    world_.RunFrame();
    // In the background the game only keeps its window alive, at a few frames a second.
    if (input_.input().background) SDL_Delay(100);
  }
  return 0;
}

bool DesktopGame::MissionRunning() const {
  FpsPlayer* player = framework_.MainPlayer();
  return hasArena_ && player && player->health() > 0.f && world_.TimeScale() > 0.f;
}

void DesktopGame::SetMouseCaptured(bool captured) {
  if (captured == mouseCaptured_) return;
  mouseCaptured_ = captured;
  SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

void DesktopGame::PressPauseButton() {
  for (rt::Object* o : world_.AllObjects()) {
    const LayoutSpec* spec = o->buttonImpl() ? layouts_.Find(o->path()) : nullptr;
    if (spec && spec->pause && PlayerActions::Press(*o)) return;
  }
}

void DesktopGame::ApplyInput(float dt) {
  const FrameInput& in = input_.input();
  const GamepadFrame& pad = input_.pad();
  if (in.quit) closeRequested_ = true;
  if (in.toggleFullscreen) {
    SettingsValues values = CurrentSettings();
    values.window.fullscreen = !values.window.fullscreen;
    ApplySettings(values);
  }
  if (in.wentBackground) GoToBackground();
  mixer_.SetMuted(in.background);
  const bool mission = MissionRunning() && !settingsScreen_.open();
  if (!mission) mouseReleased_ = false;
  if (mission && in.releaseMouse) mouseReleased_ = !mouseReleased_;
  // A gamepad pulled out mid-fight pauses, as on a console.
  if (mission && (in.escape || pad.pause || pad.disconnected)) {
    mouseReleased_ = false;
    PressPauseButton();
  }
  if (!mission) ApplyMenuInput(in, pad);
  ApplyTouch(in);
  const TouchFrame& touch = touch_.frame();
  if (mission && touch.pause) PressPauseButton();
  const bool capture = MissionRunning() && !mouseReleased_ && !settingsScreen_.open() && !options_.driven &&
                       !in.background && !touch_.enabled();
  SetMouseCaptured(capture);
  if (!capture && !settingsScreen_.open()) {
    const bool overImGui = ImGui::GetIO().WantCaptureMouse;
    // A tap is a click, through the same hit test.
    const MouseState& mouse = touch.pointerUsed ? touch.pointer : in.mouse;
    const bool used = !overImGui && painter_.HandleMouse(layout_, mouse);
    if (mouse.pressed) {
      focus_.Hide();
      gui_.HideFocus();
    }
    // In a running mission a click on the view (not on a widget) takes the mouse back.
    if (mission && mouse.pressed && !used && !overImGui) mouseReleased_ = false;
  }
  if (MissionRunning() && !settingsScreen_.open()) {
    FpsInput fps = in.fps;
    if (!capture) {
      // The mouse is free (Tab): it points at widgets and does not aim or fire.
      fps.mouseDx = fps.mouseDy = 0.f;
      fps.fire = false;
    }
    fps.moveAxis = pad.move + touch.move;
    if (glm::length(fps.moveAxis) > 1.f) fps.moveAxis = glm::normalize(fps.moveAxis);
    fps.lookAxis = pad.look;
    // The drag turns the view only in a frame that turns it (between frames dt is 0).
    if (dt > 0.f) {
      const glm::vec2 look = touch_.TakeLook();
      fps.mouseDx += look.x;
      fps.mouseDy += look.y;
    }
    fps.run = fps.run || pad.run;
    fps.fire = fps.fire || pad.fire || touch.fire;
    fps.grenade = fps.grenade || pad.grenade || touch.grenade;
    fps.healthPack = fps.healthPack || pad.healthPack || touch.healthPack;
    fps.wheel += pad.weaponStep;
    player_.Apply(fps, dt);
  }
  input_.Consume();
  touch_.Consume();
}

bool DesktopGame::TouchControlsShown() const {
  return touch_.enabled() && hasArena_ && MissionRunning() && !settingsScreen_.open();
}

void DesktopGame::ApplyTouch(const FrameInput& in) {
  if (in.fingers.empty()) return;
  const bool fight = MissionRunning() && !settingsScreen_.open();
  if (!touch_.enabled()) touch_.Enable();
  for (const FingerEvent& e : in.fingers)
    touch_.Handle(e, fight, [this](float x, float y) { return layout_.HitTest(x, y) != nullptr; });
}

void DesktopGame::GoToBackground() {
  // As a phone app when a call comes in: the fight stops through the mission's own
  // pause, and everything saved so far is made durable, as the process may be killed.
  if (MissionRunning()) PressPauseButton();
  SetMouseCaptured(false);
  runtime_.store().Flush();
}

void DesktopGame::ApplyMenuInput(const FrameInput& in, const GamepadFrame& pad) {
  std::vector<MenuAction> actions = in.menu;
  actions.insert(actions.end(), pad.menu.begin(), pad.menu.end());
  // Start on a menu leads back out of it (it resumes a paused game).
  if (pad.pause) actions.push_back(MenuAction::Back);
  if ((pad.options || in.openSettings) && !settingsScreen_.open() && SettingsOpenerShown()) {
    settingsScreen_.Open(CurrentSettings());
    return;
  }
  for (MenuAction action : actions) {
    if (settingsScreen_.open())
      settingsScreen_.Apply(action);
    else if (gui_.shown())
      gui_.Apply(action);
    else
      focus_.Apply(action);
  }
}

SettingsValues DesktopGame::CurrentSettings() const {
  SettingsValues values;
  values.window = settings_;
  values.window.fullscreen = window_.fullscreen();
  values.music = volumes_.music();
  values.effects = volumes_.effects();
  return values;
}

void DesktopGame::ApplySettings(const SettingsValues& values) {
  const SettingsValues before = CurrentSettings();
  settings_ = values.window;
  settings_.Save(runtime_.store());
  window_.SetFullscreen(settings_.fullscreen);
  if (settings_.sizeStored && settings_.size != before.window.size)
    window_.SetWindowedSize(settings_.size.width, settings_.size.height);
  if (!options_.driven) window_.SetVsync(settings_.vsync);
  player_.SetInvertLook(settings_.invertLook);
  lens_.verticalFovDegrees = settings_.fieldOfView;
  if (values.music != before.music || values.effects != before.effects)
    volumes_.Set(values.music, values.effects);
  settingsScreen_.Refresh(CurrentSettings());
}

bool DesktopGame::SettingsOpenerShown() const {
  // On the screens the layout marks (the main menu, the game's own settings panels),
  // never beneath a modal screen of the game's that covers them (the cross-promotion).
  for (const UiItem& item : layout_.items())
    if (item.spec && item.spec->settingsOpener && !item.inert) return true;
  return false;
}

void DesktopGame::DrawSettings(float w, float h) {
  settingsScreen_.ClearItems();
  // Text of the window's own screens: 20 px at 720 lines (more on a dense screen),
  // never under 16 px.
  const Rect& safe = layout_.safeArea();
  const float textPx = std::max(16.f, 20.f * LayoutSpec::TextScaleFor(safe.w, safe.h, dpi_));
  settingsScreen_.SetArea(safe);
  settingsScreen_.SetFonts(&window_.fonts());
  if (settingsScreen_.open()) {
    settingsScreen_.Draw(w, h, textPx);
  } else if (SettingsOpenerShown() && settingsScreen_.DrawOpener(w, h, textPx)) {
    settingsScreen_.Open(CurrentSettings());
  }
}

void DesktopGame::PollInput() {
  input_.Poll(mouseCaptured_);
  ApplyInput(0.f);
  // Lay the widgets out again, so the next input sees the screen the press left.
  layouts_.UseScene(world_.ActiveSceneName());
  layout_.Build(world_, layouts_, static_cast<float>(window_.width()), static_cast<float>(window_.height()));
  focus_.Sync();
}

std::string DesktopGame::FocusPath() const {
  if (settingsScreen_.open()) return "Desktop/Settings";
  if (gui_.shown()) return gui_.FocusPath();
  const rt::Object* o = focus_.focused();
  return o ? o->path() : std::string();
}

std::string DesktopGame::LayoutJson() {
  if (!rendered_) RenderFrame();
  nlohmann::json items = nlohmann::json::parse(layout_.Describe(), nullptr, false);
  if (!items.is_array()) items = nlohmann::json::array();
  // The window's own widgets share the plane of the screen on top; its settings
  // screen, when open, lies over everything.
  int topLayer = 0;
  for (const auto& item : items) topLayer = std::max(topLayer, item.value("layer", 0));
  const int settingsLayer = settingsScreen_.open() ? topLayer + 1 : topLayer;
  auto add = [&items](const ScreenItem& item, int layer) {
    items.push_back({{"path", item.path},
                     {"kind", item.kind},
                     {"rect", {item.rect.x, item.rect.y, item.rect.w, item.rect.h}},
                     {"text", item.text},
                     {"font", item.fontPx},
                     {"input", item.input},
                     {"layer", layer},
                     {"auto", false}});
  };
  for (const ScreenItem& item : gui_.items()) add(item, topLayer);
  for (const ScreenItem& item : settingsScreen_.items()) add(item, settingsLayer);
  if (ammoPanel_)
    items.push_back({{"path", "Hud/Ammo"},
                     {"kind", "readout"},
                     {"rect", {ammoPanel_->x, ammoPanel_->y, ammoPanel_->w, ammoPanel_->h}},
                     {"text", "Ammo"},
                     {"font", CombatHud::TextPixels(16.f, static_cast<float>(window_.height()))},
                     {"input", false},
                     {"layer", 0},
                     {"auto", false}});
  if (TouchControlsShown())
    for (const TouchControl& c : touch_.layout().controls())
      items.push_back({{"path", "Touch/" + c.name},
                       {"kind", "touch"},
                       {"rect", {c.rect.x, c.rect.y, c.rect.w, c.rect.h}},
                       {"text", c.label},
                       {"font", TouchLayout::LabelPx(c)},
                       {"input", true},
                       {"layer", 0},
                       {"auto", false}});
  return items.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void DesktopGame::DrawArena(int w, int h) {
  const QualitySettings q = QualitySettings::ForLevel(world_.QualityLevel());
  scene3d_.Bind(w, h, q.renderScale, q.msaaSamples);
  const double now = world_.unscaledTime();
  combat_.Update(player_.selectedWeapon(), now);
  const FpsPlayer* fps = framework_.MainPlayer();
  ViewWeaponState weapon = combat_.ViewState(arena_.feedback(), now);
  if (!fps || fps->health() <= 0.f) weapon.name.clear();  // no hands once dead
  view3d_->Draw(arena_, player_.View(), lens_.Projection(w, h), player_.eye(), player_.forward(), weapon);
  scene3d_.Present(0, w, h);
}

// The frame draws straight into the window's back buffer: a full-screen copy from
// an off-screen picture would cost the software renderer as much as the HUD.
void DesktopGame::DrawScene(int w, int h) {
  hasArena_ = arena_.Update();
  if (hasArena_) {
    DrawArena(w, h);
    return;
  }
  ClearBackground(0, w, h);
}

void DesktopGame::ClearBackground(GLuint framebuffer, int w, int h) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, w, h);
  glClearColor(0.07f, 0.08f, 0.11f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void DesktopGame::PlaceWidgets(int w, int h) {
  layout_.SetThumbSized(TouchControlsShown());
  layout_.Build(world_, layouts_, static_cast<float>(w), static_cast<float>(h));
  focus_.Sync();
  gui_.SetLook(GuiLookNow());
}

GuiLook DesktopGame::GuiLookNow() {
  // The screen's look comes from the layout of the object whose component lays it out.
  if (world_.ActiveSceneName() != guiScene_) {
    guiScene_ = world_.ActiveSceneName();
    guiObject_.clear();
    for (const rt::Object* o : world_.AllObjects())
      if (std::any_of(o->components().begin(), o->components().end(),
                      [](const Component* c) { return c->DrawsGui(); })) {
        guiObject_ = o->path();
        break;
      }
  }
  GuiLook look;
  look.screen = guiScene_ + "/" + guiObject_;
  if (const LayoutSpec* spec = guiObject_.empty() ? nullptr : layouts_.Find(guiObject_)) {
    if (!spec->title.empty()) look.title = spec->title;
    look.subtitle = spec->caption;
    if (spec->rect[2] > 0.f) look.panelWidth = spec->rect[2];
    look.font = spec->font;
  }
  look.area = layout_.safeArea();
  look.scale = LayoutSpec::ScaleFor(look.area.w, look.area.h);
  look.textScale = LayoutSpec::TextScaleFor(look.area.w, look.area.h, dpi_);
  look.fonts = &window_.fonts();
  return look;
}

void DesktopGame::DrawWidgets(int w, int h) {
  ImDrawList& background = *ImGui::GetBackgroundDrawList();
  ammoPanel_.reset();
  // The fight's HUD goes under the scenes' widgets, so fades and menus cover it;
  // the crosshair stays on top.
  if (hasArena_ && MissionRunning()) {
    const FpsPlayer* fps = framework_.MainPlayer();
    const glm::vec3 ahead = player_.forward();
    const Rect& safe = layout_.safeArea();
    const HudView hud{static_cast<float>(w),
                      static_cast<float>(h),
                      std::atan2(ahead.x, ahead.z),
                      player_.eye(),
                      fps ? fps->health() : 0.f,
                      static_cast<float>(w) - safe.right(),
                      static_cast<float>(h) - safe.bottom()};
    combat_.Draw(background, window_.fonts(), hud, arena_.feedback(), world_.unscaledTime());
    ammoPanel_ = combat_.AmmoPanel(hud);
    combat_.DrawCrosshair(*ImGui::GetForegroundDrawList(), hud, arena_.feedback(), world_.unscaledTime());
  }
  painter_.Draw(layout_, background, window_.fonts(), input_.input().mouse);
  {
    const Rect& safe = layout_.safeArea();
    const float scale = LayoutSpec::ScaleFor(safe.w, safe.h);
    const float thumb = LayoutSpec::ThumbPx(scale, dpi_);
    std::vector<Rect> keepClear;
    if (ammoPanel_) keepClear.push_back(*ammoPanel_);
    touch_.Arrange(static_cast<float>(w), safe, scale, thumb, keepClear);
    if (TouchControlsShown()) touch_.Draw(background, window_.fonts());
  }
  if (!settingsScreen_.open())
    focus_.Draw(background,
                std::max(1.f, LayoutSpec::ScaleFor(static_cast<float>(w), static_cast<float>(h))));
  DrawSettings(static_cast<float>(w), static_cast<float>(h));
}

void DesktopGame::DrawGuiScreens(int w, int h) {
  mixer_.SetVolumes(volumes_.music(), volumes_.effects());
  window_.RenderImGui();
  // Only a driven game takes screenshots; a player's frames are not copied.
  if (const ImDrawData* drawn = ImGui::GetDrawData(); drawn && options_.driven) widgetsDrawn_.Keep(*drawn);
  presentedWidth_ = w;
  presentedHeight_ = h;
  window_.Swap();
  rendered_ = true;
}

void DesktopGame::AfterPresent() {
  std::optional<Vec3> listener;
  if (const FpsPlayer* player = framework_.MainPlayer(); hasArena_ && player)
    listener = player->gameObject().position();
  sounds_.Sync(listener);
  links_.Reap();
  input_.Poll(mouseCaptured_);
  if (options_.driven) {
    // Scripts act through the same input path as the player (the script gamepad).
    ApplyInput(static_cast<float>(world_.dt()));
  } else if (input_.input().quit) {
    closeRequested_ = true;
  }
  std::optional<WindowPointer> pointer = touch_.NextImGuiPointer();
  if (!scriptPointer_.empty()) {
    pointer = scriptPointer_.front();
    scriptPointer_.pop_front();
  }
  window_.BeginFrame(pointer);
}

void DesktopGame::RenderFrame() {
  const double start = NowMs();
  const int w = window_.width(), h = window_.height();
  layouts_.UseScene(world_.ActiveSceneName());
  DrawScene(w, h);
  PlaceWidgets(w, h);
  DrawWidgets(w, h);
  DrawGuiScreens(w, h);
  AfterPresent();
  const double end = NowMs();
  stats_.Add(end - lastPresent_, end - start);
  lastPresent_ = end;
}

std::optional<ClickResult> DesktopGame::Click(const std::string& path) {
  layouts_.UseScene(world_.ActiveSceneName());
  layout_.Build(world_, layouts_, static_cast<float>(window_.width()), static_cast<float>(window_.height()));
  const UiItem* item = layout_.FindPath(path);
  // The window's own screens (the OnGUI screens, the settings) are drawn through Dear
  // ImGui, which takes the click in the next frames.
  const ScreenItem* screenItem = item ? nullptr : FindScreenItem(path);
  if (!item && !screenItem) return std::nullopt;
  const Rect& target = item ? item->rect : screenItem->rect;
  ClickResult result;
  result.x = target.x + target.w * 0.5f;
  result.y = target.y + target.h * 0.5f;
  // SDL's mouse events are in window points; the layout is in drawable pixels.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_.handle(), &ww, &wh);
  const float sx = window_.width() > 0 ? static_cast<float>(ww) / static_cast<float>(window_.width()) : 1.f;
  const float sy = window_.height() > 0 ? static_cast<float>(wh) / static_cast<float>(window_.height()) : 1.f;
  const int px = static_cast<int>(result.x * sx), py = static_cast<int>(result.y * sy);
  const Uint32 id = SDL_GetWindowID(window_.handle());
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = id;
  motion.motion.x = px;
  motion.motion.y = py;
  SDL_PushEvent(&motion);
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = px;
    e.button.y = py;
    SDL_PushEvent(&e);
  }
  PollInput();
  if (screenItem) {
    // Dear ImGui reads the pointer's position from SDL's own mouse state, which queued
    // events do not move: the click reaches it as a tap does, down in one frame and up
    // in the next.
    scriptPointer_.push_back({result.x, result.y, true});
    scriptPointer_.push_back({result.x, result.y, false});
  }
  if (const rt::Object* hit = painter_.lastHit(); hit && world_.IsLive(hit)) {
    result.hit = hit->path();
    const UiItem* hitItem = layout_.Find(hit);
    result.hitKind = hitItem ? UiLayout::KindName(hitItem->kind) : "";
  } else if (screenItem) {
    result.hit = screenItem->path;
    result.hitKind = screenItem->kind;
  }
  return result;
}

const ScreenItem* DesktopGame::FindScreenItem(const std::string& path) const {
  for (const auto* list : {&gui_.items(), &settingsScreen_.items()})
    for (const ScreenItem& item : *list)
      if (item.input && item.path == path) return &item;
  return nullptr;
}

bool DesktopGame::Key(const std::string& name) {
  std::string keyName = name;
  Uint16 modifiers = KMOD_NONE;
  if (keyName.starts_with("Shift+")) {
    modifiers = KMOD_LSHIFT;
    keyName = keyName.substr(6);
  }
  const SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
  if (key == SDLK_UNKNOWN) return false;
  const Uint32 id = SDL_GetWindowID(window_.handle());
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = id;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = modifiers;
    SDL_PushEvent(&e);
  }
  PollInput();
  return true;
}

// The presented frame again, off screen: the 3D view is still in its target (only a
// frame draws it) and the widgets' drawing was kept.
void DesktopGame::RedrawPresented() {
  const int w = presentedWidth_, h = presentedHeight_;
  composite_.Bind(w, h, 1.f, 0);
  if (hasArena_)
    scene3d_.Present(composite_.readFramebuffer(), w, h);
  else
    ClearBackground(composite_.readFramebuffer(), w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, composite_.readFramebuffer());
  if (!widgetsDrawn_.empty()) window_.RenderImGui(widgetsDrawn_.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool DesktopGame::SaveScreenshot(const std::string& path, std::string* error) {
  if (!rendered_) RenderFrame();
  RedrawPresented();
  return Screenshot::Save(composite_.readFramebuffer(), composite_.width(), composite_.height(), path, error);
}

}  // namespace centurion::desktop
