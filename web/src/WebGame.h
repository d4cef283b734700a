#pragma once
// The game in a browser page: the same runtime, window and game as the desktop's, with
// the page's store, its links and its life around them. There is no loop: the
// browser's animation frame calls Frame, and the page's events (hidden, shown, the
// pointer let go, the screen turned) call in between frames.
//
// - Frame runs one DesktopGame::Step with the time since the last one (at most 0.1 s,
//   as on the desktop), and honours the game's frame-rate cap by skipping animation
//   frames, never by waiting. Driven (?drive), the driver runs the frames and Frame
//   only draws the latest of them.
// - Hidden: the page went to the background (another app, a call, another tab). The
//   window takes it as a minimised window: the fight pauses through the mission's own
//   pause, sound mutes, and what is saved so far is written at once, since the browser
//   may end the page without another frame.
// - PointerReleased: the pointer lock ended. When the game did not end it itself, the
//   browser did, on Esc (which the game then never sees): it is taken as that Esc, so
//   a fight pauses.

#include <memory>
#include <string>

#include "desktop/DesktopGame.h"
#include "desktop/DesktopWindow.h"
#include "runtime/Runtime.h"
#include "web/src/PageOptions.h"

namespace centurion::web {

class PageDriver;

class WebGame {
 public:
  // Null, with the reason logged to the console, when no WebGL 2 context could be had.
  static std::unique_ptr<WebGame> Start(const PageOptions& options);
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // One animation frame; `now` in milliseconds (the page's clock).
  void Frame(double now);
  void Hidden();
  void Shown();
  void PointerReleased();
  void ScreenChanged(const desktop::Rect& safeInsets, float dpi);
  bool finished() const { return game_->finished(); }

  // The save as `centurion prefs export` writes it.
  std::string ExportSave() const;
  // Checks an export as `centurion prefs import` does; when it passes, the store holds
  // it alone from now on and the game writes nothing more (the page reloads to play
  // on it). The error line, or empty.
  std::string ImportSave(const std::string& text);

  // The driver's answer to one line (with ?drive only).
  std::string Drive(const std::string& line);

 private:
  WebGame() = default;
  void SendWindowEvent(int event);

  PageOptions options_;
  std::unique_ptr<rt::Runtime> runtime_;
  std::unique_ptr<desktop::DesktopWindow> window_;
  std::unique_ptr<desktop::DesktopGame> game_;
  std::unique_ptr<PageDriver> driver_;
  double lastStep_ = 0.0;
  bool importing_ = false;
};

}  // namespace centurion::web
