// The window's input commands: the script gamepad, the window's events and state, and
// fingers on the touch screen. Each change goes through SDL's event queue and the
// game's input path at once, so it acts between frames like the driver's `press`.
#include "apps/play/WindowCommands.h"

#if defined(CENTURION_HAS_DESKTOP)

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "apps/common/Numbers.h"
#include "apps/drive/Errors.h"

namespace centurion::app {
namespace {

using desktop::DesktopGame;
using desktop::VirtualGamepad;
using drive::ExpectArgs;
using drive::Fail;
using drive::Words;

// A gamepad button, or a trigger that a press pulls all the way.
struct PadControl {
  // PadControlNamed fills exactly one of the two fields, and Hold relies on it: when button is
  // empty it reads trigger without a check.
  std::optional<SDL_GameControllerButton> button;
  std::optional<SDL_GameControllerAxis> trigger;
};

// Tries the name as a button, then as an axis, and accepts only the two trigger axes. A stick axis
// is refused like an unknown name; `pad axis` moves those.
PadControl PadControlNamed(const std::string& name) {
  PadControl control;
  control.button = VirtualGamepad::ButtonNamed(name);
  if (control.button) return control;
  const auto axis = VirtualGamepad::AxisNamed(name);
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
    control.trigger = axis;
  if (!control.trigger) Fail("no gamepad button named " + drive::Shown(name));
  return control;
}

// Sets a button or a trigger and pumps the change through the game.
void Hold(DesktopGame& game, const PadControl& control, bool down) {
  VirtualGamepad& pad = game.scriptGamepad();
  const bool set =
      control.button ? pad.SetButton(*control.button, down) : pad.SetAxis(*control.trigger, down ? 1.f : 0.f);
  if (!set) Fail("the gamepad button could not be set");
  game.PollInput();
}

// Attaches the script gamepad at its first use; a new gamepad arrives as a device
// event, so the game opens it first.
void AttachPad(DesktopGame& game) {
  std::string error;
  if (!game.scriptGamepad().Attach(&error)) Fail(error);
  game.PollInput();
}

// Callers poll the input first, so the focus and the settings flag show what the change led to,
// not what stood before it.
void PadAnswer(DesktopGame& game, const std::string& what, Json& answer) {
  answer["pad"] = what;
  answer["focus"] = game.FocusPath();
  answer["settingsOpen"] = game.settingsScreen().open();
}

void PadAxis(DesktopGame& game, const Words& words, Json& answer) {
  const auto axis = VirtualGamepad::AxisNamed(words[2]);
  const auto value = ParseFloat32(words[3]);
  if (!axis) Fail("no gamepad axis named " + drive::Shown(words[2]));
  const bool trigger = *axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || *axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  // The finite test is needed for NaN, which would slip past both comparisons. The lower bound
  // depends on the axis: -0.5 is fine for a stick and refused for a trigger.
  if (!value || !std::isfinite(*value) || *value > 1.f || *value < (trigger ? 0.f : -1.f))
    Fail(trigger ? "pad axis takes a number from 0 to 1 for a trigger"
                 : "pad axis takes a number from -1 to 1");
  // The gamepad is attached only once the name and value have passed, so a refused line leaves no
  // new device behind.
  AttachPad(game);
  if (!game.scriptGamepad().SetAxis(*axis, *value)) Fail("the axis could not be set");
  game.PollInput();
  PadAnswer(game, words[2], answer);
}

void Pad(DesktopGame& game, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 3, "pad BUTTON | pad down|up BUTTON | pad axis AXIS VALUE");
  if (words[1] == "axis" && words.size() == 4) return PadAxis(game, words, answer);
  // words[0] is the command itself, so a hold has three words. The count matters: `pad down` alone
  // is not a hold, and its second word is then looked up as a button name.
  const bool hold = (words[1] == "down" || words[1] == "up") && words.size() == 3;
  if (!hold && words.size() != 2)
    Fail("pad takes a button, down or up and a button, or axis, an axis name and a value");
  const std::string& name = hold ? words[2] : words[1];
  const PadControl control = PadControlNamed(name);
  AttachPad(game);
  if (hold) {
    Hold(game, control, words[1] == "down");
  } else {
    // Each Hold polls the game, so the press goes through on its own before the release is set.
    Hold(game, control, true);
    Hold(game, control, false);
  }
  PadAnswer(game, name, answer);
}

// Only two pages have names of their own; any other value, an enum entry added later included,
// reads as closed until it gets a case here.
const char* SettingsPageName(const desktop::SettingsScreen& screen) {
  switch (screen.page()) {
    case desktop::SettingsScreen::Page::Settings:
      return "settings";
    case desktop::SettingsScreen::Page::Controls:
      return "controls";
    default:
      return "closed";
  }
}

void WindowState(DesktopGame& game, Json& answer) {
  const desktop::WindowSettings& s = game.windowSettings();
  const desktop::SettingsScreen& screen = game.settingsScreen();
  int w = 0, h = 0;
  // SDL gives this size in window coordinates, which on a high-density display can be smaller than
  // the drawable pixels that `touch` counts in.
  SDL_GetWindowSize(game.window().handle(), &w, &h);
  const desktop::Rect& safe = game.layout().safeArea();
  answer["fullscreen"] = game.window().fullscreen();
  answer["size"] = Json::array({w, h});
  answer["windowedSize"] = Json::array({s.size.width, s.size.height});
  answer["vsync"] = s.vsync;
  answer["fieldOfView"] = s.fieldOfView;
  answer["invertLook"] = s.invertLook;
  answer["musicVolume"] = game.mixer().musicVolume();
  answer["effectsVolume"] = game.mixer().effectsVolume();
  answer["settingsScreen"] = SettingsPageName(screen);
  answer["settingsRow"] = screen.focusedRow();
  answer["focus"] = game.FocusPath();
  answer["gamepads"] = game.gamepad().connected();
  answer["background"] = game.background();
  answer["safeArea"] = Json::array({safe.x, safe.y, safe.w, safe.h});
  answer["dpi"] = game.dpi();
  answer["muted"] = game.mixer().muted();
}

// The window event a window manager (or a phone) sends, through SDL's queue.
std::optional<Uint8> WindowEventNamed(const Words& words) {
  struct Named {
    const char* first;
    const char* second;
    Uint8 event;
  };
  static constexpr Named kEvents[] = {
      {"focus", "lost", SDL_WINDOWEVENT_FOCUS_LOST},
      {"focus", "gained", SDL_WINDOWEVENT_FOCUS_GAINED},
      {"minimize", nullptr, SDL_WINDOWEVENT_MINIMIZED},
      {"restore", nullptr, SDL_WINDOWEVENT_RESTORED},
  };
  // The word count has to match exactly: `focus` alone and `minimize now` both find nothing, and
  // Window then refuses the line.
  for (const Named& n : kEvents)
    if (words[1] == n.first && (n.second ? words.size() == 3 && words[2] == n.second : words.size() == 2))
      return n.event;
  return std::nullopt;
}

void Window(DesktopGame& game, const Words& words, Json& answer) {
  ExpectArgs(words, 0, 2, "window [focus lost|focus gained|minimize|restore]");
  if (words.size() > 1) {
    const std::optional<Uint8> event = WindowEventNamed(words);
    if (!event) Fail("window takes nothing, focus lost, focus gained, minimize or restore");
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(game.window().handle());
    e.window.event = *event;
    if (SDL_PushEvent(&e) < 0) Fail(std::string("the window event was not sent: ") + SDL_GetError());
    // Polled before the answer is built, so WindowState reports the window as the event left it.
    game.PollInput();
  }
  WindowState(game, answer);
}

struct FingerEvent {
  Uint32 type = 0;
  std::int64_t id = 0;
  float x = 0.f, y = 0.f;  // in window pixels
};

// Checks a touch line's words against the window and the fingers down now.
FingerEvent ReadFingerEvent(const DesktopGame& game, const Words& words, int w, int h) {
  const char* usage = "touch takes down, move or up, a finger number and a point X Y in window pixels";
  FingerEvent f;
  // Zero stands for an unknown word and is no finger event, so the check below can refuse it
  // together with a bad number.
  f.type = words[1] == "down"   ? SDL_FINGERDOWN
           : words[1] == "move" ? SDL_FINGERMOTION
           : words[1] == "up"   ? SDL_FINGERUP
                                : 0;
  const auto id = ParseWhole(words[2]);
  const auto x = ParseFloat32(words[3]), y = ParseFloat32(words[4]);
  if (f.type == 0 || !id || *id < 0 || !x || !y || !std::isfinite(*x) || !std::isfinite(*y)) Fail(usage);
  f.id = *id;
  f.x = *x;
  f.y = *y;
  // Pixels run from 0 to the width (height) less one: the width itself is outside.
  if (f.x < 0.f || f.y < 0.f || f.x >= static_cast<float>(w) || f.y >= static_cast<float>(h))
    Fail("the point is outside the window");
  // Which fingers are down is kept by the game's touch controls, not here. A finger must go down
  // before it moves or lifts, and lift before its number can go down again.
  const bool down = game.touch().IsDown(f.id);
  if (f.type == SDL_FINGERDOWN && down) Fail("that finger is down already");
  if (f.type != SDL_FINGERDOWN && !down) Fail("that finger is not down");
  return f;
}

// A finger on the touch screen: the SDL finger event a touch screen sends.
void Touch(DesktopGame& game, const Words& words, Json& answer) {
  ExpectArgs(words, 4, 4, "touch down|move|up ID X Y");
  int w = 0, h = 0;
  // The point is given in pixels, so this asks for the drawable size. The bounds check and the
  // scaling below must use the same w and h.
  SDL_GL_GetDrawableSize(game.window().handle(), &w, &h);
  const FingerEvent f = ReadFingerEvent(game, words, w, h);
  // Read before the event is sent, because after an `up` the finger may have no role left; the
  // answer then names the one it had.
  const desktop::TouchControls::Role before = game.touch().RoleOf(f.id);
  SDL_Event e{};
  e.type = f.type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = f.id;
  // SDL finger coordinates are fractions of the window: x 480 in a width of 1920 is sent as 0.25.
  // The floor of 1 keeps the divisor from being zero.
  e.tfinger.x = f.x / static_cast<float>(std::max(w, 1));
  e.tfinger.y = f.y / static_cast<float>(std::max(h, 1));
  e.tfinger.pressure = f.type == SDL_FINGERUP ? 0.f : 1.f;
  e.tfinger.windowID = SDL_GetWindowID(game.window().handle());
  if (SDL_PushEvent(&e) < 0) Fail(std::string("the finger event was not sent: ") + SDL_GetError());
  game.PollInput();
  const desktop::TouchControls::Role role = f.type == SDL_FINGERUP ? before : game.touch().RoleOf(f.id);
  answer["touch"] = words[1];
  answer["id"] = f.id;
  answer["role"] = desktop::TouchControls::RoleName(role);
  answer["fingers"] = game.touch().fingers();
  answer["touchControls"] = game.TouchControlsShown();
}

}  // namespace

// emplace leaves an entry already there untouched, so a name that is in the table before this call
// keeps its first handler.
void AddInputCommands(WindowCommandTable& table) {
  table.emplace("pad", &Pad);
  table.emplace("window", &Window);
  table.emplace("touch", &Touch);
}

}  // namespace centurion::app

#endif
