#include "apps/play/WindowProbe.h"

#include <SDL.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace centurion::app {
namespace {

using desktop::DesktopGame;
using desktop::ScreenItem;

// A widget of the window's own screens that takes clicks, by path, or nullptr.
const ScreenItem* FindScreenItem(const DesktopGame& game, const std::string& path) {
  for (const auto* list : {&game.gui().items(), &game.settingsScreen().items()})
    for (const ScreenItem& item : *list)
      if (item.input && item.path == path) return &item;
  return nullptr;
}

// Pushes a motion to (x, y) and a left press and release there, in drawable pixels.
void PushClick(DesktopGame& game, float x, float y) {
  // SDL's mouse events are in window points; the layout is in drawable pixels.
  SDL_Window* window = game.window().handle();
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  const int dw = game.window().width(), dh = game.window().height();
  const float sx = dw > 0 ? static_cast<float>(ww) / static_cast<float>(dw) : 1.f;
  const float sy = dh > 0 ? static_cast<float>(wh) / static_cast<float>(dh) : 1.f;
  const int px = static_cast<int>(x * sx), py = static_cast<int>(y * sy);
  const Uint32 id = SDL_GetWindowID(window);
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
}

nlohmann::json Item(const std::string& path, const std::string& kind, const desktop::Rect& r,
                    const std::string& text, float font, bool input, int layer) {
  return {{"path", path},   {"kind", kind}, {"rect", {r.x, r.y, r.w, r.h}},
          {"text", text},   {"font", font}, {"input", input},
          {"layer", layer}, {"auto", false}};
}

}  // namespace

std::optional<ClickResult> ClickWidget(DesktopGame& game, const std::string& path) {
  game.renderer().PlaceWidgets();
  const desktop::UiItem* item = game.layout().FindPath(path);
  // The window's own screens (the OnGUI screens, the settings) are drawn through Dear
  // ImGui, which takes the click in the next frames.
  const ScreenItem* screenItem = item ? nullptr : FindScreenItem(game, path);
  if (!item && !screenItem) return std::nullopt;
  const desktop::Rect target = item ? item->rect : screenItem->rect;
  const std::string screenPath = screenItem ? screenItem->path : "",
                    screenKind = screenItem ? screenItem->kind : "";
  ClickResult result;
  result.x = target.x + target.w * 0.5f;
  result.y = target.y + target.h * 0.5f;
  PushClick(game, result.x, result.y);
  game.PollInput();
  if (screenItem) {
    // Dear ImGui reads the pointer's position from SDL's own mouse state, which queued
    // events do not move: the click reaches it as a tap does, down in one frame and up
    // in the next.
    game.renderer().QueuePointer({result.x, result.y, true});
    game.renderer().QueuePointer({result.x, result.y, false});
  }
  if (const rt::Object* hit = game.painter().lastHit(); hit && game.world().IsLive(hit)) {
    result.hit = hit->path();
    const desktop::UiItem* hitItem = game.layout().Find(hit);
    result.hitKind = hitItem ? desktop::UiLayout::KindName(hitItem->kind) : "";
  } else if (screenItem) {
    result.hit = screenPath;
    result.hitKind = screenKind;
  }
  return result;
}

bool PressKey(DesktopGame& game, const std::string& name) {
  std::string keyName = name;
  Uint16 modifiers = KMOD_NONE;
  if (keyName.starts_with("Shift+")) {
    modifiers = KMOD_LSHIFT;
    keyName = keyName.substr(6);
  }
  const SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
  if (key == SDLK_UNKNOWN) return false;
  const Uint32 id = SDL_GetWindowID(game.window().handle());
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
  game.PollInput();
  return true;
}

Json DescribeLayout(DesktopGame& game) {
  desktop::FrameRenderer& renderer = game.renderer();
  if (!renderer.drawn()) renderer.Draw();
  renderer.KeepWidgetsCurrent();
  nlohmann::json items = game.layout().Describe();
  game.painter().AddDrawnText(items);
  // The window's own widgets share the plane of the screen on top; its settings
  // screen, when open, lies over everything.
  int topLayer = 0;
  for (const auto& item : items) topLayer = std::max(topLayer, item.value("layer", 0));
  const int settingsLayer = game.settingsScreen().open() ? topLayer + 1 : topLayer;
  for (const ScreenItem& i : game.gui().items())
    items.push_back(Item(i.path, i.kind, i.rect, i.text, i.fontPx, i.input, topLayer));
  for (const ScreenItem& i : game.settingsScreen().items())
    items.push_back(Item(i.path, i.kind, i.rect, i.text, i.fontPx, i.input, settingsLayer));
  const desktop::Rect& safe = game.layout().safeArea();
  const float textScale = desktop::LayoutSpec::TextScaleFor(safe.w, safe.h, renderer.dpi());
  if (const auto& ammo = renderer.ammoPanel())
    items.push_back(Item(desktop::FrameRenderer::kAmmoPanelPath, "readout", *ammo, "Ammo",
                         desktop::CombatHud::TextPixels(16.f, textScale), false, 0));
  if (const auto& death = renderer.deathBanner())
    items.push_back(Item("Hud/KilledInAction", "banner", *death, desktop::CombatHud::kKilledInAction,
                         desktop::CombatHud::TextPixels(72.f, textScale), false, 0));
  if (const auto weapon = renderer.weaponOnScreen())
    items.push_back(Item("Hud/ViewWeapon", "weapon", *weapon, "", 0.f, false, 0));
  if (game.TouchControlsShown())
    for (const desktop::TouchControl& c : game.touch().layout().controls())
      items.push_back(
          Item("Touch/" + c.name, "touch", c.rect, c.label, desktop::TouchLayout::LabelPx(c), true, 0));
  return Json(items);
}

}  // namespace centurion::app
