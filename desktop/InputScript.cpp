/*
 * Turns a script's words into gamepad, touch and window input for the running game and answers
 * with JSON text. AnswerInputCommand picks the handler by the first word. A handler that changes
 * something sets the virtual pad or pushes an SDL event, calls PollInput so the game takes the
 * change in, and then reads the game's state back for the answer. That order matters: state read
 * before the poll would describe the game as it was before the command. A refused command comes
 * back as ok false with a reason.
 */
#include "desktop/InputScript.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace centurion::desktop {
namespace {

// Reasons echo the script's own words, so invalid UTF-8 can get in here. The replace handler turns
// it into a replacement character, where the default one would make dump throw.
std::string Fail(const std::string& why) {
  return nlohmann::ordered_json{{"ok", false}, {"error", why}}.dump(-1, ' ', false,
                                                                    nlohmann::json::error_handler_t::replace);
}

std::string Answer(const nlohmann::ordered_json& fields) {
  // Set first so that ok stays the first key of the ordered object; update would overwrite it if
  // fields had a key of that name.
  nlohmann::ordered_json out{{"ok", true}};
  out.update(fields);
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<float> ParseValue(const std::string& text) {
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  // The whole text has to be a number: 0.5 passes, 0.5x stops at the x. Empty text needs its own
  // test because strtof then leaves end on the terminator. strtof also reads inf and nan and
  // overflows 1e99 to infinity, which isfinite turns away.
  if (text.empty() || !end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string PadAnswer(DesktopGame& game, const std::string& what) {
  return Answer({{"pad", what}, {"focus", game.FocusPath()}, {"settingsOpen", game.settingsScreen().open()}});
}

// Sets a button or a trigger and pumps the change through the game.
bool Hold(DesktopGame& game, const std::string& name, bool down) {
  VirtualGamepad& pad = game.scriptGamepad();
  // Button names win over axis names. Of the axes just the two triggers are accepted, with 1 as
  // pressed and 0 as released; the name of a stick axis ends in false.
  if (const auto button = VirtualGamepad::ButtonNamed(name)) {
    if (!pad.SetButton(*button, down)) return false;
  } else if (const auto axis = VirtualGamepad::AxisNamed(name);
             axis &&
             (*axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || *axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) {
    if (!pad.SetAxis(*axis, down ? 1.f : 0.f)) return false;
  } else {
    return false;
  }
  game.PollInput();
  return true;
}

std::string PadCommand(DesktopGame& game, const std::vector<std::string>& words) {
  const char* usage = "pad takes a button, down or up and a button, or axis, an axis name and a value";
  std::string error;
  if (!game.scriptGamepad().Attach(&error)) return Fail(error);
  // A new gamepad arrives as a device event: let the game open it first.
  game.PollInput();
  if (words.size() == 4 && words[1] == "axis") {
    const auto axis = VirtualGamepad::AxisNamed(words[2]);
    const auto value = ParseValue(words[3]);
    if (!axis) return Fail("no gamepad axis named " + words[2]);
    if (!value) return Fail("pad axis takes a number from -1 to 1");
    if (!game.scriptGamepad().SetAxis(*axis, *value)) return Fail("the axis could not be set");
    game.PollInput();
    return PadAnswer(game, words[2]);
  }
  if (words.size() == 3 && (words[1] == "down" || words[1] == "up")) {
    if (!Hold(game, words[2], words[1] == "down")) return Fail("no gamepad button named " + words[2]);
    return PadAnswer(game, words[2]);
  }
  // With two words the second is taken as the name of a button or trigger, even when it is down or
  // up.
  if (words.size() != 2) return Fail(usage);
  if (!Hold(game, words[1], true)) return Fail("no gamepad button named " + words[1]);
  // Press and release are polled separately, so the game gets to see the button down before it
  // goes up. The answer describes the state after the release.
  Hold(game, words[1], false);
  return PadAnswer(game, words[1]);
}

std::string WindowAnswer(DesktopGame& game) {
  const WindowSettings& s = game.windowSettings();
  const SettingsScreen& screen = game.settingsScreen();
  const char* page = screen.page() == SettingsScreen::Page::Settings   ? "settings"
                     : screen.page() == SettingsScreen::Page::Controls ? "controls"
                                                                       : "closed";
  int w = 0, h = 0;
  SDL_GetWindowSize(game.windowHandle(), &w, &h);
  // size is the window as it stands now, in SDL's window units, while windowedSize comes from the
  // window settings, so the two can differ.
  return Answer({{"fullscreen", game.fullscreen()},
                 {"size", {w, h}},
                 {"windowedSize", {s.size.width, s.size.height}},
                 {"vsync", s.vsync},
                 {"fieldOfView", s.fieldOfView},
                 {"invertLook", s.invertLook},
                 {"musicVolume", game.mixer().musicVolume()},
                 {"effectsVolume", game.mixer().effectsVolume()},
                 {"settingsScreen", page},
                 {"settingsRow", screen.focusedRow()},
                 {"focus", game.FocusPath()},
                 {"gamepads", game.gamepad().connected()},
                 {"background", game.background()},
                 {"safeArea", {game.safeArea().x, game.safeArea().y, game.safeArea().w, game.safeArea().h}},
                 {"dpi", game.dpi()},
                 {"muted", game.mixer().muted()}});
}

// Sends the window event a window manager (or a phone) would, through SDL's queue.
std::string WindowEventCommand(DesktopGame& game, const std::vector<std::string>& words) {
  struct Named {
    const char* first;
    // Null when the command has no third word.
    const char* second;
    Uint8 event;
  };
  static constexpr Named kEvents[] = {
      {"focus", "lost", SDL_WINDOWEVENT_FOCUS_LOST},
      {"focus", "gained", SDL_WINDOWEVENT_FOCUS_GAINED},
      {"minimize", nullptr, SDL_WINDOWEVENT_MINIMIZED},
      {"restore", nullptr, SDL_WINDOWEVENT_RESTORED},
  };
  for (const Named& n : kEvents) {
    // words[1] exists because AnswerInputCommand handles the bare window command itself. The
    // length is tested before words[2] is read, and it must be exact, so an extra word after
    // minimize matches no entry.
    const bool match =
        words[1] == n.first && (n.second ? words.size() == 3 && words[2] == n.second : words.size() == 2);
    if (!match) continue;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(game.windowHandle());
    e.window.event = n.event;
    if (SDL_PushEvent(&e) < 0) return Fail(std::string("the window event was not sent: ") + SDL_GetError());
    game.PollInput();
    return WindowAnswer(game);
  }
  return Fail("window takes nothing, focus lost, focus gained, minimize or restore");
}

// A finger on the touch screen: the SDL finger event a touch screen sends, through
// SDL's queue and the game's input path, at once.
std::string TouchCommand(DesktopGame& game, const std::vector<std::string>& words) {
  const char* usage = "touch takes down, move or up, a finger number and a point X Y in window pixels";
  if (words.size() != 5) return Fail(usage);
  const Uint32 type = words[1] == "down"   ? SDL_FINGERDOWN
                      : words[1] == "move" ? SDL_FINGERMOTION
                      : words[1] == "up"   ? SDL_FINGERUP
                                           : 0;
  char* end = nullptr;
  const long id = std::strtol(words[2].c_str(), &end, 10);
  const auto x = ParseValue(words[3]), y = ParseValue(words[4]);
  // type is 0 for an unknown action. Empty text needs its own test because strtol returns 0 for it
  // with end on the terminator, which would pass as finger 0.
  if (type == 0 || !end || *end != '\0' || words[2].empty() || id < 0 || !x || !y) return Fail(usage);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(game.windowHandle(), &w, &h);
  // The far edges are allowed: an x equal to the width is sent as 1.
  if (*x < 0.f || *y < 0.f || *x > static_cast<float>(w) || *y > static_cast<float>(h))
    return Fail("the point is outside the window");
  // Checked against the game's own record before anything is queued, so a script cannot put a
  // finger down twice or move one that is not down.
  const bool down = game.touch().IsDown(id);
  if (type == SDL_FINGERDOWN && down) return Fail("that finger is down already");
  if (type != SDL_FINGERDOWN && !down) return Fail("that finger is not down");
  // Kept for the answer to an up, as the finger may have no role left once the poll has handled
  // it.
  const TouchControls::Role before = game.touch().RoleOf(id);
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  // SDL gives finger positions as fractions: x 640 in a drawable 1280 wide is sent as 0.5. The max
  // avoids a division by zero when the drawable has no size.
  e.tfinger.x = *x / static_cast<float>(std::max(w, 1));
  e.tfinger.y = *y / static_cast<float>(std::max(h, 1));
  e.tfinger.pressure = type == SDL_FINGERUP ? 0.f : 1.f;
  e.tfinger.windowID = SDL_GetWindowID(game.windowHandle());
  if (SDL_PushEvent(&e) < 0) return Fail(std::string("the finger event was not sent: ") + SDL_GetError());
  game.PollInput();
  const TouchControls::Role role = type == SDL_FINGERUP ? before : game.touch().RoleOf(id);
  return Answer({{"touch", words[1]},
                 {"id", id},
                 {"role", TouchControls::RoleName(role)},
                 {"fingers", game.touch().fingers()},
                 {"touchControls", game.TouchControlsShown()}});
}

}  // namespace

// An empty result means the first word belongs to none of these commands; a known word with bad
// arguments gets a failure answer instead.
std::optional<std::string> AnswerInputCommand(DesktopGame& game, const std::vector<std::string>& words) {
  if (words.empty()) return std::nullopt;
  if (words[0] == "pad") return PadCommand(game, words);
  if (words[0] == "touch") return TouchCommand(game, words);
  if (words[0] == "window") return words.size() == 1 ? WindowAnswer(game) : WindowEventCommand(game, words);
  return std::nullopt;
}

}  // namespace centurion::desktop
