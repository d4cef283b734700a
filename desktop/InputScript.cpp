#include "desktop/InputScript.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace centurion::desktop {
namespace {

std::string Fail(const std::string& why) {
  return nlohmann::ordered_json{{"ok", false}, {"error", why}}.dump(-1, ' ', false,
                                                                    nlohmann::json::error_handler_t::replace);
}

std::string Answer(const nlohmann::ordered_json& fields) {
  nlohmann::ordered_json out{{"ok", true}};
  out.update(fields);
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<float> ParseValue(const std::string& text) {
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (text.empty() || !end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string PadAnswer(DesktopGame& game, const std::string& what) {
  return Answer({{"pad", what}, {"focus", game.FocusPath()}, {"settingsOpen", game.settingsScreen().open()}});
}

// Sets a button or a trigger and pumps the change through the game.
bool Hold(DesktopGame& game, const std::string& name, bool down) {
  VirtualGamepad& pad = game.scriptGamepad();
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
  if (words.size() != 2) return Fail(usage);
  if (!Hold(game, words[1], true)) return Fail("no gamepad button named " + words[1]);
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
                 {"muted", game.mixer().muted()}});
}

// Sends the window event a window manager (or a phone) would, through SDL's queue.
std::string WindowEventCommand(DesktopGame& game, const std::vector<std::string>& words) {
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
  for (const Named& n : kEvents) {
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

}  // namespace

std::optional<std::string> AnswerInputCommand(DesktopGame& game, const std::vector<std::string>& words) {
  if (words.empty()) return std::nullopt;
  if (words[0] == "pad") return PadCommand(game, words);
  if (words[0] == "window") return words.size() == 1 ? WindowAnswer(game) : WindowEventCommand(game, words);
  return std::nullopt;
}

}  // namespace centurion::desktop
